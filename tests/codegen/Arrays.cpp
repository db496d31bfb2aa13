// SPDX-License-Identifier: BSL-1.0
// The array forms, compiled at each instruction-set level; the listing is
// checked against Arrays.check with the level's prefix.
#include <Stdlib/Intrinsics>

extern "C" {

// C linkage keeps the name unmangled, so the listing's label is plain sqrtOfFloats, and external
// linkage gets the function emitted though nothing here calls it.
void sqrtOfFloats(const float *in, float *out, std::size_t n)
{
    Stdlib::Intrinsics::sqrt(in, out, n);
}

void sqrtOfDoubles(const double *in, double *out, std::size_t n)
{
    // The pointer types alone choose the double overload.
    Stdlib::Intrinsics::sqrt(in, out, n);
}

// Ties go to even here, unlike C's round: 2.5 becomes 2, not 3.
void roundOfFloats(const float *in, float *out, std::size_t n)
{
    Stdlib::Intrinsics::round(in, out, n);
}

void roundOfDoubles(const double *in, double *out, std::size_t n)
{
    Stdlib::Intrinsics::round(in, out, n);
}

// The argument is both pasted into the names and called: floor gives floorOfFloats and
// floorOfDoubles.
#define STDLIB_TEST_ARRAYS(function)                                                               \
    void function##OfFloats(const float *in, float *out, std::size_t n)                            \
    {                                                                                              \
        Stdlib::Intrinsics::function(in, out, n);                                                  \
    }                                                                                              \
    void function##OfDoubles(const double *in, double *out, std::size_t n)                         \
    {                                                                                              \
        Stdlib::Intrinsics::function(in, out, n);                                                  \
    }
// These lines expand to whole definitions, so they take no semicolon and must stay inside the
// extern "C" block.
STDLIB_TEST_ARRAYS(floor)
STDLIB_TEST_ARRAYS(ceil)
STDLIB_TEST_ARRAYS(trunc)
STDLIB_TEST_ARRAYS(nearbyint)
STDLIB_TEST_ARRAYS(rint)
#undef STDLIB_TEST_ARRAYS
}
