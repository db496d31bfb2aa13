# SPDX-License-Identifier: BSL-1.0
# Disassembles an -O0 object of DebugLevels.cpp and checks that no function
# stores to the stack more often than its limit, the function named with the
# suffix Limit; every function must have its limit.
#   cmake -DOBJDUMP=<exe> -DOBJECT=<file> -P CheckDebugLevels.cmake

execute_process(
    COMMAND "${OBJDUMP}" -dr --no-show-raw-insn "${OBJECT}"
    COMMAND awk -f "${CMAKE_CURRENT_LIST_DIR}/join.awk"
    OUTPUT_VARIABLE listing
    RESULTS_VARIABLE results)
foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "disassembly failed (exit statuses: ${results})")
    endif()
endforeach()

# One line per function: "name: insn | insn | ...", with AArch64's brackets as
# <> (CMake's lists split at semicolons, but not within brackets). A store to
# the stack: on x86-64 an instruction whose last operand is a frame or stack
# slot, on AArch64 a str, stur or stp to one.
string(REPLACE ";" "|" listing "${listing}")
string(REPLACE "[" "<" listing "${listing}")
string(REPLACE "]" ">" listing "${listing}")
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
    string(REGEX MATCH "^_?([A-Za-z0-9_]+):" name "${line}")
    set(name "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL ",(-?0x[0-9a-f]+)?\\(%r[sb]p\\)( \\||$)|[ ](stu?r|stp) [^|]*<(sp|x29)"
        stores "${line}")
    list(LENGTH stores count)
    set(stores_${name} ${count})
    set(listing_${name} "${line}")
    list(APPEND names ${name})
endforeach()

set(compared 0)
set(failures "")
foreach(name IN LISTS names)
    if(name MATCHES "Limit$")
        continue()
    endif()
    if(NOT DEFINED stores_${name}Limit)
        string(APPEND failures "${name}: no ${name}Limit to compare with\n")
        continue()
    endif()
    math(EXPR compared "${compared} + 1")
    if(stores_${name} GREATER stores_${name}Limit)
        string(APPEND failures "${name}: ${stores_${name}} stores to the stack, its limit "
            "${stores_${name}Limit}\n  ${listing_${name}}\n  ${listing_${name}Limit}\n")
    endif()
endforeach()
if(compared EQUAL 0)
    message(FATAL_ERROR "no function of ${OBJECT} was compared with its limit")
endif()
if(failures)
    message(FATAL_ERROR "more stores than the limit:\n${failures}")
endif()
message(STATUS "${compared} functions store no more often than their limits")
