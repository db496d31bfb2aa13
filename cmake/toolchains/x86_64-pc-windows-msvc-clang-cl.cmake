# SPDX-License-Identifier: BSL-1.0
# Cross build for x86-64 Windows with the MSVC ABI, as Visual Studio's LLVM
# toolset builds it: clang-cl (clang-cl-22, or the clang-cl-N a preset names)
# and lld-link. MSVC's headers and libraries are not at hand here: the suite
# (tests/msvc) builds what needs no standard library, its programs take their C
# runtime from msvcrt.dll and kernel32.dll through MinGW-w64's import
# libraries, and they run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
if(NOT DEFINED CMAKE_CXX_COMPILER)
    set(CMAKE_CXX_COMPILER clang-cl-22)
endif()
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_LINKER lld-link)
set(CMAKE_MT /usr/lib/llvm-14/bin/llvm-mt)
set(CMAKE_RC_COMPILER /usr/lib/llvm-14/bin/llvm-rc)
# Without MSVC's libraries CMake's own checks could not link a program.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "none: the programs name what they link")
set(STDLIB_MINGW_LIBRARIES /usr/x86_64-w64-mingw32/lib)
set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
