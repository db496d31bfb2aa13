# SPDX-License-Identifier: BSL-1.0
# The functions the test directories share. Each directory under tests/
# registers its own tests with them; tests/CMakeLists.txt finds the tools and
# sets what they read (STDLIB_X86_64, stdlib_cxx_levels and the rest).

# A missing tool of the suite: a warning that names what it leaves out, or with
# STDLIB_REQUIRE_TEST_TOOLS on (as in CI) a configure error, so that no run can
# pass by leaving tests out.
function(stdlib_missing_tool tool consequence)
    if(STDLIB_REQUIRE_TEST_TOOLS)
        message(FATAL_ERROR "${tool} not found, and STDLIB_REQUIRE_TEST_TOOLS is on")
    endif()
    message(WARNING "${tool} not found: ${consequence}")
endfunction()

# CMake 3.25 knows no C++26 flag (it gives clang -std=gnu++2b), so a C++26
# target has neither CXX_STANDARD nor CXX_EXTENSIONS (either makes CMake add a
# -std of its own after ours), and the flag as its option.
function(stdlib_language_level target std)
    if(std EQUAL 26)
        set_property(TARGET ${target} PROPERTY CXX_STANDARD)
        set_property(TARGET ${target} PROPERTY CXX_EXTENSIONS)
        target_compile_options(${target} PRIVATE -std=c++2c)
    else()
        set_target_properties(${target} PROPERTIES CXX_STANDARD ${std})
    endif()
endfunction()

# A test program of the module:
#   stdlib_test_program(<target> SOURCES <file>... [GTEST] [THREADS] [CPU <cpu>]
#                       [STD <level>] [OPTIONS <option>...] [DEFINITIONS <name=value>...])
# GTEST links GoogleTest's main, THREADS the thread library; CPU (avx2,
# avx512f or fma) links the check that skips the program, with status 77, on a
# CPU without that instruction set, before any of its code runs.
function(stdlib_test_program target)
    cmake_parse_arguments(PARSE_ARGV 1 program "GTEST;THREADS" "CPU;STD" "SOURCES;OPTIONS;DEFINITIONS")
    add_executable(${target} ${program_SOURCES})
    target_link_libraries(${target} PRIVATE Stdlib::Intrinsics stdlib_test_options)
    if(program_GTEST)
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    if(program_THREADS)
        target_link_libraries(${target} PRIVATE Threads::Threads)
    endif()
    if(program_CPU)
        target_link_libraries(${target} PRIVATE stdlib_require_${program_CPU})
    endif()
    if(program_STD)
        stdlib_language_level(${target} ${program_STD})
    endif()
    stdlib_compile_options(${target} ${program_OPTIONS})
    target_compile_definitions(${target} PRIVATE ${program_DEFINITIONS})
endfunction()

# A test target's own compile options. Those that take an instruction set
# away (-mno-sse4.1, the baseline level) must follow the library target's
# (-msse4.1), which CMake puts after a target's own: they reach the command
# line through a library of the target's, linked last.
function(stdlib_compile_options target)
    set(own ${ARGN})
    set(late ${ARGN})
    list(FILTER own EXCLUDE REGEX "^-mno-")
    list(FILTER late INCLUDE REGEX "^-mno-")
    target_compile_options(${target} PRIVATE ${own})
    if(late)
        add_library(${target}.late-options INTERFACE)
        target_compile_options(${target}.late-options INTERFACE ${late})
        target_link_libraries(${target} PRIVATE ${target}.late-options)
    endif()
endfunction()

# A test of such a program that a CPU without its instruction set skips:
#   stdlib_program_test(<name> <command>... [LABELS <label>...] [TIMEOUT <seconds>])
function(stdlib_program_test name)
    cmake_parse_arguments(PARSE_ARGV 1 test "" "TIMEOUT" "LABELS")
    add_test(NAME ${name} COMMAND ${test_UNPARSED_ARGUMENTS})
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    if(test_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${test_LABELS}")
    endif()
    if(test_TIMEOUT)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${test_TIMEOUT})
    endif()
endfunction()

# One test a rounding mode, <name>.<mode>, of a program that takes --mode K and
# --digests FILE (the exhaustive programs):
#   stdlib_mode_tests(<name> <program> DIGESTS <file> [LABELS <label>...]
#                     [ARGUMENTS <argument>...])
function(stdlib_mode_tests name program)
    cmake_parse_arguments(PARSE_ARGV 2 run "" "DIGESTS" "LABELS;ARGUMENTS")
    set(modes to-nearest downward upward toward-zero)
    foreach(mode 0 1 2 3)
        list(GET modes ${mode} mode_name)
        stdlib_program_test(${name}.${mode_name} ${program} ${run_ARGUMENTS} --mode ${mode}
            --digests ${run_DIGESTS} LABELS ${run_LABELS} TIMEOUT 3600)
    endforeach()
endfunction()
