# SPDX-License-Identifier: BSL-1.0
# The compiler options Stdlib::Intrinsics needs on the processor a build targets:
# SSE4.1 on x86-64, nothing on AArch64. The build and the installed package both
# call it, so that the package itself stays independent of the processor and an
# x86-64 and an AArch64 consumer each get their own. The FMA target adds FMA3
# (-mfma) on x86-64, whatever STDLIB_SSE41_FLAG says: it is asked for by name.
#
# With STDLIB_SSE41_FLAG off (a cache option in the build; a variable set before
# find_package(Stdlib) for the package), the target gives no -m flag: a project
# built for the x86-64 baseline with run-time dispatch compiles the files that
# include the header with -msse4.1 or wider itself, and the header stops any
# other with its #error.
function(stdlib_intrinsics_target_options target fma_target)
    if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
        return()
    endif()
    set(sse41 $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-msse4.1>)
    set(fma3 $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-mfma>)
    get_target_property(imported ${target} IMPORTED)
    if(NOT imported) # the installed package adds its own
        set(sse41 $<BUILD_INTERFACE:${sse41}>)
        set(fma3 $<BUILD_INTERFACE:${fma3}>)
    endif()
    set_property(TARGET ${fma_target} APPEND PROPERTY INTERFACE_COMPILE_OPTIONS ${fma3})
    if(NOT DEFINED STDLIB_SSE41_FLAG OR STDLIB_SSE41_FLAG)
        set_property(TARGET ${target} APPEND PROPERTY INTERFACE_COMPILE_OPTIONS ${sse41})
    endif()
endfunction()
