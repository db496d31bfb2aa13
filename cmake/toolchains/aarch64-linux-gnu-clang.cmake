# SPDX-License-Identifier: BSL-1.0
# Cross build for AArch64 Linux with clang++ (or the clang++-N a preset names)
# and the libraries of Debian's g++-aarch64-linux-gnu, which clang finds for its
# target without a --sysroot; tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
if(NOT DEFINED CMAKE_CXX_COMPILER)
    set(CMAKE_CXX_COMPILER clang++)
endif()
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu-common.cmake)
