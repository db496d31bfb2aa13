// SPDX-License-Identifier: BSL-1.0
// Must not compile on x86-64 without FMA3: there fma has no instruction, and the
// header says how to build instead of falling back to a call. The rest of the
// header compiles.
#include <Stdlib/Intrinsics>

float rest(float x)
{
    return Stdlib::Intrinsics::sqrt(x) + Stdlib::Intrinsics::floor(x);
}

float fused(float a, float b, float c)
{
    return Stdlib::Intrinsics::fma(a, b, c);
}
