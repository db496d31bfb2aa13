// SPDX-License-Identifier: BSL-1.0
// roundeven and the conversions as the listings take them, in the order that
// every compiler emits them in at every level; included at the end of
// Listing.cpp and Faulty.cpp.
#include <Stdlib/Intrinsics>

extern "C" {

float roundevenOfFloat(float x)
{
    return Stdlib::Intrinsics::roundeven(x);
}

#define STDLIB_TEST_CONVERSION(function, Integer, Type, T)                                         \
    Integer function##Of##Type(T x)                                                                \
    {                                                                                              \
        return Stdlib::Intrinsics::function(x);                                                    \
    }
#if defined(FAULT) && FAULT == 16 // Windows: converted at 64 bits, then truncated to 32
long lrintOfFloat(float x)
{
    return static_cast<long>(Stdlib::Intrinsics::llrint(x));
}
#else
STDLIB_TEST_CONVERSION(lrint, long, Float, float)
#endif
STDLIB_TEST_CONVERSION(llrint, long long, Float, float)
STDLIB_TEST_CONVERSION(lrint, long, Double, double)
STDLIB_TEST_CONVERSION(llrint, long long, Double, double)
STDLIB_TEST_CONVERSION(lround, long, Float, float)
STDLIB_TEST_CONVERSION(llround, long long, Float, float)
STDLIB_TEST_CONVERSION(lround, long, Double, double)
STDLIB_TEST_CONVERSION(llround, long long, Double, double)
#undef STDLIB_TEST_CONVERSION
}
