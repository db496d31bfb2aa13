# SPDX-License-Identifier: BSL-1.0
# Runs the Intrinsics test program and checks its standard output byte for byte,
# its standard error and its exit status.
#   cmake -DPROGRAM=<exe> -DOUTCOME=pass|sqrt-fails|round-fails -DCAPTURE=<file>
#         [-DARGS=a;b] [-DEMULATOR=<command>] -P CheckReport.cmake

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

# Captured to a file of the test's own and read as bytes: a captured variable
# would not show a "\r\n" where "\n" was expected.
set(captured "${CAPTURE}")
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${ARGS}
    INPUT_FILE /dev/null OUTPUT_FILE "${captured}" ERROR_VARIABLE errors RESULT_VARIABLE status)
file(READ "${captured}" output_bytes HEX)
file(READ "${captured}" output)
file(REMOVE "${captured}")
file(WRITE "${captured}.expected" "${expected}")
file(READ "${captured}.expected" expected_bytes HEX)
file(REMOVE "${captured}.expected")

if(NOT output_bytes STREQUAL expected_bytes)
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
