# SPDX-License-Identifier: BSL-1.0
# The compiler options of Stdlib::Intrinsics on the processor a build targets.
# The build and the installed package both call it, so that the package itself
# stays independent of the processor and an x86-64 and an AArch64 consumer each
# get their own. The FMA target adds FMA3 (-mfma) on x86-64: it is asked for by
# name, and fma needs it there.
#
# Stdlib::Intrinsics itself raises no consumer's instruction-set level: the
# header works at x86-64's baseline (SSE2), where the roundings are exact
# sequences, and a build with -msse4.1 or higher gets their one instruction.
# STDLIB_SSE41_FLAG on (a cache option in the build; a variable set before
# find_package(Stdlib) for the package) gives consumers -msse4.1, as 0.7 did.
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
    if(STDLIB_SSE41_FLAG)
        set_property(TARGET ${target} APPEND PROPERTY INTERFACE_COMPILE_OPTIONS ${sse41})
    endif()
endfunction()
