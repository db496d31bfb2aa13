# SPDX-License-Identifier: BSL-1.0
# The compiler options Stdlib::Intrinsics needs on the processor a build targets:
# SSE4.1 on x86-64, nothing on AArch64. The build and the installed package both
# call it, so that the package itself stays independent of the processor and an
# x86-64 and an AArch64 consumer each get their own.
#
# With STDLIB_SSE41_FLAG off (a cache option in the build; a variable set before
# find_package(Stdlib) for the package), the target gives no -m flag: a project
# built for the x86-64 baseline with run-time dispatch compiles the files that
# include the header with -msse4.1 or wider itself, and the header stops any
# other with its #error.
function(stdlib_intrinsics_target_options target)
    if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
        return()
    endif()
    if(DEFINED STDLIB_SSE41_FLAG AND NOT STDLIB_SSE41_FLAG)
        return()
    endif()
    set(option $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-msse4.1>)
    get_target_property(imported ${target} IMPORTED)
    if(NOT imported)
        set(option $<BUILD_INTERFACE:${option}>) # the installed package adds its own
    endif()
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_COMPILE_OPTIONS ${option})
endfunction()
