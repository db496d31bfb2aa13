// SPDX-License-Identifier: BSL-1.0
// Compiled for each instruction-set level and optimisation level; its listing
// is checked against Listing.check (-O2) and ListingDebug.check (-O0).
#include <Stdlib/Intrinsics>

extern "C" {

float sqrtOfFloat(float x)
{
    return Stdlib::Intrinsics::sqrt(x);
}

double sqrtOfDouble(double x)
{
    return Stdlib::Intrinsics::sqrt(x);
}

float roundOfFloat(float x)
{
    return Stdlib::Intrinsics::round(x);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double roundOfDouble(double x)
{
    return Stdlib::Intrinsics::round(x);
}

// Each other rounding, and a loop over it.
#define STDLIB_TEST_ROUNDING(function)                                                             \
    float function##OfFloat(float x)                                                               \
    {                                                                                              \
        return Stdlib::Intrinsics::function(x);                                                    \
    }                                                                                              \
    double function##OfDouble(double x)                                                            \
    {                                                                                              \
        return Stdlib::Intrinsics::function(x);                                                    \
    }                                                                                              \
    void function##Loop(float *out, const float *in, int n)                                        \
    {                                                                                              \
        for (int i = 0; i < n; ++i)                                                                \
            out[i] = Stdlib::Intrinsics::function(in[i]);                                          \
    }
// Expands to floorOfFloat, floorOfDouble and floorLoop; the loop exists for float only.
STDLIB_TEST_ROUNDING(floor)
STDLIB_TEST_ROUNDING(ceil)
STDLIB_TEST_ROUNDING(trunc)
STDLIB_TEST_ROUNDING(nearbyint)
STDLIB_TEST_ROUNDING(rint)
#undef STDLIB_TEST_ROUNDING

void roundThenSqrtFloat(float *out, const float *in, int n)
{
    // Rounding comes first: 6.25 becomes 6, then about 2.449. With n zero or negative nothing is
    // written.
    for (int i = 0; i < n; ++i)
        out[i] = Stdlib::Intrinsics::sqrt(Stdlib::Intrinsics::round(in[i]));
}

void roundThenSqrtDouble(double *out, const double *in, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = Stdlib::Intrinsics::sqrt(Stdlib::Intrinsics::round(in[i]));
}
}

#include "ConversionFunctions.h"
