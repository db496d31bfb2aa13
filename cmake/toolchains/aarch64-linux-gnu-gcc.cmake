# SPDX-License-Identifier: BSL-1.0
# Cross build for AArch64 Linux with Debian's g++-aarch64-linux-gnu; tests run
# under qemu-user. The target's libraries and headers are in /usr/aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu-common.cmake)
