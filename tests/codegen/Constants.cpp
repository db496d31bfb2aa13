// SPDX-License-Identifier: BSL-1.0
// Calls with constant arguments, and a square root on each side of a change of
// rounding mode. Its listing is checked against Constants.check (-O2) and,
// under -frounding-math (g++) or -ffp-model=strict (clang), against
// ConstantsRoundingMath.check.
#include <Stdlib/Intrinsics>

#include <cfenv>

namespace SI = Stdlib::Intrinsics;

// Constant-initialised: no start-up function sets them.
float rootOfTwo = SI::sqrt(2.0F);
double roundedTie = SI::round(2.5);
#if defined(STARTUP_FAULT) // not a constant expression: set by a start-up function
float rootOfMinusTwo = SI::sqrt(-2.0F);
#endif

extern "C" {

float sqrtOfTwoFloat()
{
    return SI::sqrt(2.0F);
}

double sqrtOfTwoDouble()
{
    return SI::sqrt(2.0);
}

double sqrtOfInteger()
{
    return SI::sqrt(3);
}

float scaledByRoot(float x)
{
    return x * SI::sqrt(0.5F);
}

float roundOfTieFloat()
{
    return SI::round(2.5F);
}

double roundOfTieDouble()
{
    return SI::round(-3.5);
}

// Not folded (FE_INVALID at run time), and never a call.
float sqrtOfNegativeFloat()
{
    return SI::sqrt(-1.0F);
}

double sqrtOfNegativeDouble()
{
    return SI::sqrt(-1.0);
}

double sqrtOfInfinity()
{
    return SI::sqrt(__builtin_inf());
}

float floorOfConstant()
{
    return SI::floor(-2.5F);
}

double ceilOfConstant()
{
    return SI::ceil(-0.5);
}

float truncOfConstant()
{
    return SI::trunc(-7.75F);
}

float nearbyintOfConstant()
{
    return SI::nearbyint(2.5F);
}

double rintOfExactConstant()
{
    return SI::rint(-3.0);
}

// Folded where the compiler folds its own rint of an inexact constant (clang),
// or its instruction, which raises FE_INEXACT (g++).
double rintOfInexactConstant()
{
    return SI::rint(2.5);
}

void integralsInTwoModes(float x, float *out)
{
    std::fesetround(FE_DOWNWARD);
    out[0] = SI::nearbyint(x);
    std::fesetround(FE_UPWARD);
    out[1] = SI::nearbyint(x);
}

void rootsInTwoModes(float x, float *out)
{
    std::fesetround(FE_TOWARDZERO);
    out[0] = SI::sqrt(x);
    std::fesetround(FE_UPWARD);
    out[1] = SI::sqrt(x);
}
}
