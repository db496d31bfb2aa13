// SPDX-License-Identifier: BSL-1.0
// fma's listing at each level, checked against Fma.check: one fused
// instruction, no call, no branch, no separate multiply or add, whatever
// -ffp-contract and -ffast-math say; a loop over it packed where the compiler
// vectorises. FAULT 1 builds the unfused expression instead, which the check
// must reject.
#include <Stdlib/Intrinsics>

#if FAULT == 1
#define STDLIB_TEST_FMA(a, b, c) ((a) * (b) + (c))
#else
#define STDLIB_TEST_FMA(a, b, c) Stdlib::Intrinsics::fma(a, b, c)
#endif

extern "C" {

float fmaOfFloat(float a, float b, float c)
{
    return STDLIB_TEST_FMA(a, b, c);
}

double fmaOfDouble(double a, double b, double c)
{
    return STDLIB_TEST_FMA(a, b, c);
}

void fmaLoop(float *out, const float *a, const float *b, const float *c, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = STDLIB_TEST_FMA(a[i], b[i], c[i]);
}

void fmaLoopDouble(double *out, const double *a, const double *b, const double *c, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = STDLIB_TEST_FMA(a[i], b[i], c[i]);
}

// A constant folds where the mode is known.
float fmaOfConstants()
{
    return Stdlib::Intrinsics::fma(0.1F, 0.3F, -0.7F);
}
}
