# SPDX-License-Identifier: BSL-1.0
# Cross build for x86-64 Windows with clang++ (or the clang++-N a preset names)
# and the MinGW-w64 headers and libraries of Debian's g++-mingw-w64-x86-64-posix;
# tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
if(NOT DEFINED CMAKE_CXX_COMPILER)
    set(CMAKE_CXX_COMPILER clang++-22)
endif()
string(REGEX REPLACE "clang\\+\\+" "clang" CMAKE_C_COMPILER "${CMAKE_CXX_COMPILER}") # GoogleTest's C
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER_TARGET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/x86_64-w64-mingw32-common.cmake)
# clang's MinGW driver links the POSIX-threads libstdc++ statically without the
# winpthreads library it needs: -pthread adds it.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -pthread")
