# SPDX-License-Identifier: BSL-1.0
# What both Windows toolchains share: the MinGW-w64 headers and libraries of
# Debian's g++-mingw-w64-x86-64-posix, programs linked statically (no DLL of the
# toolchain's to find at run time), and wine as the emulator that CTest runs the
# programs in, with a prefix of the build's own and its debug output off.
set(STDLIB_MINGW_ROOT /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH ${STDLIB_MINGW_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
