# SPDX-License-Identifier: BSL-1.0
# What both AArch64 toolchains share: where the target's files are, and the
# emulator that CTest runs the target's programs in.
set(STDLIB_AARCH64_ROOT /usr/aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${STDLIB_AARCH64_ROOT})
set(CMAKE_FIND_ROOT_PATH ${STDLIB_AARCH64_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
