// SPDX-License-Identifier: BSL-1.0
// Must not compile on x86-64 without FMA3: dot's products are fused, and the
// header says how to build; sum, which needs none, compiles.
#include <Stdlib/Intrinsics>

float total(const float *x, unsigned long n)
{
    return Stdlib::Intrinsics::sum(x, n);
}

float product(const float *a, const float *b, unsigned long n)
{
    return Stdlib::Intrinsics::dot(a, b, n);
}
