// SPDX-License-Identifier: BSL-1.0
// The faults of Faulty.cpp on x86-64, selected by FAULT.
#include <Stdlib/Intrinsics>

#include <cmath>
#include <immintrin.h>

namespace {

inline float sqrtFloat(float x)
{
#if FAULT == 3 // a branch
    if (x < 0.0F)
        return 0.0F;
#endif
    return Stdlib::Intrinsics::sqrt(x);
}

inline double sqrtDouble(double x)
{
#if FAULT == 10 // through float
    return static_cast<double>(Stdlib::Intrinsics::sqrt(static_cast<float>(x)));
#elif FAULT == 11 // the x87 square root
    long double r = x;
    __asm__("fsqrt" : "+t"(r));
    return static_cast<double>(r);
#else
    return Stdlib::Intrinsics::sqrt(x);
#endif
}

inline float roundFloat(float x)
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

inline double roundDouble(double x)
{
#if FAULT == 6 || FAULT == 7 || FAULT == 8 // immediates 0, 4 and 12
    const __m128d v = _mm_set_sd(x);
    return _mm_cvtsd_f64(_mm_round_sd(v, v, FAULT == 6 ? 0 : FAULT == 7 ? 4 : 12));
#elif FAULT == 9 // the C library's round
    return std::round(x);
#else
    return Stdlib::Intrinsics::round(x);
#endif
}

// The other roundings (FAULT 12, floor and ceil swapped, stands in Faulty.cpp);
// 13: trunc with the
// immediate 3 (raises FE_INEXACT), 14: nearbyint with 8 (ignores the mode),
// 15: rint with 12 (loses FE_INEXACT).
template <int immediate> float roundWith(float x)
{
    const __m128 v = _mm_set_ss(x);
    return _mm_cvtss_f32(_mm_round_ss(v, v, immediate));
}

inline float truncFloat(float x)
{
#if FAULT == 13
    return roundWith<3>(x);
#else
    return Stdlib::Intrinsics::trunc(x);
#endif
}

inline float nearbyintFloat(float x)
{
#if FAULT == 14
    return roundWith<8>(x);
#else
    return Stdlib::Intrinsics::nearbyint(x);
#endif
}

inline float rintFloat(float x)
{
#if FAULT == 15
    return roundWith<12>(x);
#else
    return Stdlib::Intrinsics::rint(x);
#endif
}

} // namespace
