// SPDX-License-Identifier: BSL-1.0
// Listing.cpp with one fault each, selected by FAULT, that the checks of the
// target's Listing.check must reject; FAULT 0 is none. The faults of each target
// stand in its Faults.h.
#if defined(__x86_64__)
#include "Faults.h"
#else
#include "aarch64/Faults.h"
#endif

#if FAULT == 17 // the standard floor: at the baseline g++'s branch and CVTTSS2SI, clang's call
inline float floorFloat(float x)
{
    return std::floor(x);
}
inline float ceilFloat(float x)
{
    return Stdlib::Intrinsics::ceil(x);
}
#elif FAULT == 12 // floor and ceil swapped
inline float floorFloat(float x)
{
    return Stdlib::Intrinsics::ceil(x);
}
inline float ceilFloat(float x)
{
    return Stdlib::Intrinsics::floor(x);
}
#else
inline float floorFloat(float x)
{
    return Stdlib::Intrinsics::floor(x);
}
inline float ceilFloat(float x)
{
    return Stdlib::Intrinsics::ceil(x);
}
#endif

#if FAULT == 5 // the loop calls out
float external(float x);
#else
inline float external(float x)
{
    return sqrtFloat(roundFloat(x));
}
#endif

extern "C" {

float sqrtOfFloat(float x)
{
    return sqrtFloat(x);
}

double sqrtOfDouble(double x)
{
    return sqrtDouble(x);
}

float roundOfFloat(float x)
{
    return roundFloat(x);
}

double roundOfDouble(double x)
{
    return roundDouble(x);
}

// Each other rounding, and a loop over it; only the float forms have faults.
#define STDLIB_TEST_ROUNDING(function)                                                             \
    float function##OfFloat(float x)                                                               \
    {                                                                                              \
        return function##Float(x);                                                                 \
    }                                                                                              \
    double function##OfDouble(double x)                                                            \
    {                                                                                              \
        return Stdlib::Intrinsics::function(x);                                                    \
    }                                                                                              \
    void function##Loop(float *out, const float *in, int n)                                        \
    {                                                                                              \
        for (int i = 0; i < n; ++i)                                                                \
            out[i] = function##Float(in[i]);                                                       \
    }
STDLIB_TEST_ROUNDING(floor)
STDLIB_TEST_ROUNDING(ceil)
STDLIB_TEST_ROUNDING(trunc)
STDLIB_TEST_ROUNDING(nearbyint)
STDLIB_TEST_ROUNDING(rint)
#undef STDLIB_TEST_ROUNDING

void roundThenSqrtFloat(float *out, const float *in, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = external(in[i]);
}

void roundThenSqrtDouble(double *out, const double *in, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = sqrtDouble(roundDouble(in[i]));
}
}

#include "ConversionFunctions.h"
