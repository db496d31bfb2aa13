# SPDX-License-Identifier: BSL-1.0
# Fails where an object file has a relocation against the C++ runtime: its
# exception personality, the unwinder, or any C++ (mangled) symbol, which a C
# linker would not resolve. (A symbol named without a relocation, as in
# clang's address-significance table, asks nothing of the linker.)
#   cmake -DOBJDUMP=<objdump> -DOBJECT=<file> -P CheckNoCxxRuntime.cmake
execute_process(COMMAND "${OBJDUMP}" -r "${OBJECT}" OUTPUT_VARIABLE relocations
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -r ${OBJECT} failed")
endif()
string(REGEX MATCHALL "[^ \n]*(__gxx_personality|_Unwind_|__cxa_|_Z)[^ \n]*" runtime "${relocations}")
if(runtime)
    message(FATAL_ERROR "${OBJECT} has relocations against the C++ runtime: ${runtime}")
endif()
message(STATUS "no relocation against the C++ runtime in ${OBJECT}")
