# Disassembles an object file, folds the listing to one line per function and
# checks it with FileCheck.
#   cmake -DOBJDUMP=<exe> -DFILECHECK=<exe> -DOBJECT=<file> -DCHECKS=<file> -P CheckListing.cmake

execute_process(
    COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${OBJECT}"
    COMMAND awk -f "${CMAKE_CURRENT_LIST_DIR}/join.awk"
    COMMAND "${FILECHECK}" --dump-input=never "${CHECKS}"
    RESULTS_VARIABLE results)
foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "listing check failed (exit statuses: ${results})")
    endif()
endforeach()
