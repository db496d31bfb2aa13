# SPDX-License-Identifier: BSL-1.0
# Cross build for x86-64 Windows with Debian's MinGW-w64 g++ (POSIX threads);
# tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix) # GoogleTest's project asks for C too
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
include(${CMAKE_CURRENT_LIST_DIR}/x86_64-w64-mingw32-common.cmake)
