# SPDX-License-Identifier: BSL-1.0
# Fails where an object file references the C++ runtime: its exception
# personality, the unwinder, or any C++ (mangled) symbol.
#   cmake -DNM=<nm> -DOBJECT=<file> -P CheckNoCxxRuntime.cmake
execute_process(COMMAND "${NM}" -u "${OBJECT}" OUTPUT_VARIABLE undefined RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} -u ${OBJECT} failed")
endif()
string(REGEX MATCHALL "[^ \n]*(__gxx_personality|_Unwind_|__cxa_|_Z)[^ \n]*" runtime "${undefined}")
if(runtime)
    message(FATAL_ERROR "${OBJECT} references the C++ runtime: ${runtime}")
endif()
message(STATUS "no reference to the C++ runtime; undefined: ${undefined}")
