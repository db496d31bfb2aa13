# Builds and runs the consumer program as a library user would:
#   find-package      install into a fresh prefix, then find_package(Stdlib)
#   add-subdirectory  add_subdirectory of the source tree
#   pkg-config        install into a fresh prefix, then a plain compiler command
# cmake -DMODE=<mode> -DSOURCE_DIR=<dir> -DBUILD_DIR=<dir> -DWORK_DIR=<dir>
#       -DCXX=<compiler> -DGENERATOR=<generator> [-DTOOLCHAIN=<file> -DEMULATOR=<command>]
#       -P Consume.cmake
# A cross build passes its toolchain file, and the consumer runs in its emulator.

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "failed (${status}): ${ARGN}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
set(build "${WORK_DIR}/build")

if(MODE STREQUAL "find-package" OR MODE STREQUAL "pkg-config")
    run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
endif()

if(MODE STREQUAL "find-package" OR MODE STREQUAL "add-subdirectory")
    run(${CMAKE_COMMAND} -S "${CMAKE_CURRENT_LIST_DIR}/${MODE}" -B "${build}" -G "${GENERATOR}"
        "-DCMAKE_CXX_COMPILER=${CXX}" "-DStdlib_DIR=${prefix}/share/cmake/Stdlib"
        "-DSTDLIB_SOURCE_DIR=${SOURCE_DIR}" "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
    run(${CMAKE_COMMAND} --build "${build}")
    run(${EMULATOR} "${build}/consumer")
elseif(MODE STREQUAL "pkg-config")
    set(ENV{PKG_CONFIG_PATH} "${prefix}/share/pkgconfig")
    execute_process(COMMAND pkg-config --cflags stdlib-intrinsics
        OUTPUT_VARIABLE cflags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "pkg-config does not find stdlib-intrinsics")
    endif()
    message(STATUS "pkg-config --cflags stdlib-intrinsics: ${cflags}")
    separate_arguments(cflags UNIX_COMMAND "${cflags}")
    if(TOOLCHAIN)
        include("${TOOLCHAIN}") # the cross compiler's target, for a plain command
        if(CMAKE_CXX_COMPILER_TARGET)
            list(APPEND cflags "--target=${CMAKE_CXX_COMPILER_TARGET}")
        endif()
    endif()
    run("${CXX}" ${cflags} "${CMAKE_CURRENT_LIST_DIR}/main.cpp" -o "${WORK_DIR}/consumer")
    run(${EMULATOR} "${WORK_DIR}/consumer")
else()
    message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
