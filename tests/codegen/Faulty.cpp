// Listing.cpp with one fault each, selected by FAULT, that the checks of
// Listing.check must reject.
#include <Stdlib/Intrinsics>

#include <cmath>

namespace {

inline float sqrtFaulty(float x)
{
#if FAULT == 3 // a branch
    if (x < 0.0F)
        return 0.0F;
#endif
    return Stdlib::Intrinsics::sqrt(x);
}

inline float roundFaulty(float x)
{
#if FAULT == 1 || FAULT == 2 // the immediate 0 raises FE_INEXACT; 12 follows the rounding mode
    const __m128 v = _mm_set_ss(x);
    return _mm_cvtss_f32(_mm_round_ss(v, v, FAULT == 1 ? 0 : 12));
#elif FAULT == 4 // the C library's round
    return std::round(x);
#else
    return Stdlib::Intrinsics::round(x);
#endif
}

} // namespace

#if FAULT == 5 // the loop calls out
float external(float x);
#else
inline float external(float x)
{
    return sqrtFaulty(roundFaulty(x));
}
#endif

extern "C" {

float sqrtOf(float x)
{
    return sqrtFaulty(x);
}

float roundOf(float x)
{
    return roundFaulty(x);
}

void roundThenSqrt(float *out, const float *in, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = external(in[i]);
}
}
