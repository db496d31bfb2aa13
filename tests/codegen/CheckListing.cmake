# SPDX-License-Identifier: BSL-1.0
# Disassembles an object file, folds the listing to one line per function and
# checks it with FileCheck.
#   cmake -DOBJDUMP=<exe> -DFILECHECK=<exe> -DOBJECT=<file> -DCHECKS=<file> [-DPREFIXES=<a,b>]
#         -P CheckListing.cmake

set(prefixes)
if(PREFIXES)
    set(prefixes --check-prefixes=${PREFIXES})
endif()
execute_process(
    COMMAND "${OBJDUMP}" -dr --no-show-raw-insn "${OBJECT}"
    COMMAND awk -f "${CMAKE_CURRENT_LIST_DIR}/join.awk"
    COMMAND "${FILECHECK}" --dump-input=never ${prefixes} "${CHECKS}"
    RESULTS_VARIABLE results)
foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "listing check failed (exit statuses: ${results})")
    endif()
endforeach()
