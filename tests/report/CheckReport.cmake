# Runs the Intrinsics test program and checks its standard output byte for byte,
# its standard error and its exit status.
#   cmake -DPROGRAM=<exe> -DOUTCOME=pass|sqrt-fails|round-fails [-DARGS=a;b]
#         [-DEMULATOR=<command>] -P CheckReport.cmake

string(ASCII 27 esc)
set(mark "${esc}[31m[F]${esc}[0m")
set(source "tests/Stdlib/IntrinsicsTest.cpp")

if(OUTCOME STREQUAL "pass")
    set(expected "Intrinsics:\n\n..\n\n")
    set(expected_status 0)
elseif(OUTCOME STREQUAL "sqrt-fails")
    set(expected "Intrinsics:\n\n${mark}\n\n${source} - 21: 1.234000 != 1.110855\n")
    set(expected_status 1)
elseif(OUTCOME STREQUAL "round-fails")
    set(expected "Intrinsics:\n\n.${mark}\n\n${source} - 22: 1.234000 != 1.000000\n")
    set(expected_status 1)
else()
    message(FATAL_ERROR "unknown OUTCOME '${OUTCOME}'")
endif()

execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${ARGS}
    INPUT_FILE /dev/null OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)

if(NOT output STREQUAL expected)
    string(REPLACE "${esc}" "\\033" shown_output "${output}")
    string(REPLACE "${esc}" "\\033" shown_expected "${expected}")
    message(SEND_ERROR "standard output differs\n--- expected\n${shown_expected}\n--- got\n${shown_output}")
endif()
if(NOT errors STREQUAL "")
    message(SEND_ERROR "unexpected standard error:\n${errors}")
endif()
if(NOT status STREQUAL expected_status)
    message(SEND_ERROR "exit status ${status}, expected ${expected_status}")
endif()
