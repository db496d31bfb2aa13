# SPDX-License-Identifier: BSL-1.0
# Builds a test against a copy of the headers with one deliberate fault and
# passes when that test catches it.
#   cmake -DSOURCE=<Stdlib dir> -DWORK=<dir> -DFILE=<file under Stdlib/> -DFROM=<text> -DTO=<text>
#         "-DBUILD=<command;...>" ["-DRUN=<command;...>"] -DCAUGHT=<regex|COMPILES>
#         -P Mutant.cmake
# BUILD runs with the copy first on the include path (@MUTANT@ in it stands for
# the copy). The fault is caught when the last command fails and its output
# matches CAUGHT, or, for a test that expects a compile error, when BUILD
# succeeds (CAUGHT COMPILES).

file(REMOVE_RECURSE "${WORK}")
file(COPY "${SOURCE}" DESTINATION "${WORK}")
set(path "${WORK}/Stdlib/${FILE}")
file(READ "${path}" text)
string(FIND "${text}" "${FROM}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the fault cannot be made: '${FROM}' is not in ${FILE}")
endif()
string(REPLACE "${FROM}" "${TO}" text "${text}")
file(WRITE "${path}" "${text}")

string(REPLACE "@MUTANT@" "${WORK}" BUILD "${BUILD}")
execute_process(COMMAND ${BUILD} RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(CAUGHT STREQUAL "COMPILES")
    if(built EQUAL 0)
        message(STATUS "caught: the fault makes the must-not-compile case compile")
        return()
    endif()
    message(FATAL_ERROR "not caught: the case still does not compile\n${out}")
endif()
if(RUN AND built EQUAL 0)
    string(REPLACE "@MUTANT@" "${WORK}" RUN "${RUN}")
    execute_process(COMMAND ${RUN} RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(APPEND out "\nexit: ${built}") # a signal's name, where one ended it
elseif(RUN)
    message(FATAL_ERROR "the test does not build with the fault\n${out}")
endif()
if(built EQUAL 0)
    message(FATAL_ERROR "not caught: the test passes with the fault\n${out}")
endif()
if(NOT out MATCHES "${CAUGHT}")
    message(FATAL_ERROR "the test fails, but not with '${CAUGHT}'\n${out}")
endif()
message(STATUS "caught:\n${out}")
