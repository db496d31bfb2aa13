// SPDX-License-Identifier: BSL-1.0
// A dot product with one rounding a step: fma in a loop gives the same bits
// in every build, with or without -ffp-contract or -ffast-math, where a * b + c
// is fused by one compiler and flag and not by another. On x86-64 fma needs
// FMA3: this program links Stdlib::IntrinsicsFMA, which adds -mfma.
#include <Stdlib/Intrinsics>

#include <cstddef>
#include <cstdio>

namespace SI = Stdlib::Intrinsics;

float dot(const float *a, const float *b, std::size_t count)
{
    float sum = 0.0F;
    for (std::size_t i = 0; i < count; ++i)
        sum = SI::fma(a[i], b[i], sum);
    return sum;
}

int main()
{
    // (1 + 2^-12) squared is 1 + 2^-11 + 2^-24, and the sum before it -1: one
    // rounding keeps the last term, which a product rounded before the add
    // loses.
    const float e = 1.0F / 4096.0F;
    const float a[] = {1.0F, 1.0F + e};
    const float b[] = {-1.0F, 1.0F + e};
    const float fused = dot(a, b, 2);
    std::printf("dot = %a\n", static_cast<double>(fused));
    return fused == 2.0F * e + e * e ? 0 : 1;
}
