# SPDX-License-Identifier: BSL-1.0
# Configures the project afresh with the test suite's tools hidden (GoogleTest
# and pkg-config's MPFR as packages not to find, objdump, FileCheck and
# pkg-config as programs in ignored folders), as on a machine with only a
# compiler, CMake and Ninja; checks that configure names each missing tool,
# that the test program builds and prints its report, and that with
# STDLIB_REQUIRE_TEST_TOOLS on the same configure fails.
#   cmake -DSOURCE_DIR=<dir> -DWORK_DIR=<dir> -DCXX=<compiler, a full path>
#         -DMAKE_PROGRAM=<ninja>
#         -P QuickStart.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
set(hidden
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -G Ninja
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -C ${WORK_DIR}/hidden.cmake)
# The folders of the programs, as an initial cache (a list on the command line
# would be split into arguments).
file(WRITE "${WORK_DIR}/hidden.cmake"
     "set(CMAKE_IGNORE_PATH /usr/bin /bin /usr/local/bin /usr/lib/llvm-14/bin CACHE STRING \"\")\n"
     "set(CMAKE_UNAME /usr/bin/uname CACHE FILEPATH \"\")\n")

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${what}_status "${status}" PARENT_SCOPE)
    set(${what}_output "${out}${err}" PARENT_SCOPE)
endfunction()

run(configure ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}/build" ${hidden})
if(NOT configure_status EQUAL 0)
    message(FATAL_ERROR "configure without the test tools failed:\n${configure_output}")
endif()
# CMake wraps a warning's lines: the text compared with its white space as one.
string(REGEX REPLACE "[ \n]+" " " configure_text "${configure_output}")
foreach(tool "GoogleTest" "MPFR" "objdump" "pkg-config")
    if(NOT configure_text MATCHES "${tool}[^(]*\\([^)]*\\) not found: ")
        message(FATAL_ERROR "configure did not name the missing ${tool}:\n${configure_output}")
    endif()
endforeach()

run(build ${CMAKE_COMMAND} --build "${WORK_DIR}/build" --target IntrinsicsTest)
if(NOT build_status EQUAL 0)
    message(FATAL_ERROR "the test program did not build:\n${build_output}")
endif()
run(program "${WORK_DIR}/build/tests/IntrinsicsTest")
if(NOT program_status EQUAL 0 OR NOT program_output STREQUAL "Intrinsics:\n\n..\n\n")
    message(FATAL_ERROR "the test program gave status ${program_status}:\n${program_output}")
endif()

run(required ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}/required" ${hidden}
    -DSTDLIB_REQUIRE_TEST_TOOLS=ON)
string(REGEX REPLACE "[ \n]+" " " required_text "${required_output}")
if(required_status EQUAL 0 OR NOT required_text MATCHES "not found, and STDLIB_REQUIRE_TEST_TOOLS is on")
    message(FATAL_ERROR "with STDLIB_REQUIRE_TEST_TOOLS on, configure did not fail on a missing tool:\n${required_output}")
endif()
message(STATUS "the test program builds and runs without the suite's tools; configure named them")
