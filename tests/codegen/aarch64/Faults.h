// SPDX-License-Identifier: BSL-1.0
// The faults of Faulty.cpp on AArch64, selected by FAULT.
#include <Stdlib/Intrinsics>

#include <arm_neon.h>
#include <cmath>

namespace {

inline float sqrtFloat(float x)
{
#if FAULT == 3 // the C library's sqrt: an errno branch and a call
    return std::sqrt(x);
#else
    return Stdlib::Intrinsics::sqrt(x);
#endif
}

inline double sqrtDouble(double x)
{
#if FAULT == 10 // through float
    return static_cast<double>(Stdlib::Intrinsics::sqrt(static_cast<float>(x)));
#else
    return Stdlib::Intrinsics::sqrt(x);
#endif
}

inline float roundFloat(float x)
{
#if FAULT == 1 // ties away from zero
    return vget_lane_f32(vrnda_f32(vdup_n_f32(x)), 0);
#elif FAULT == 2 // the current mode, raising FE_INEXACT
    return vget_lane_f32(vrndx_f32(vdup_n_f32(x)), 0);
#else
    return Stdlib::Intrinsics::round(x);
#endif
}

inline double roundDouble(double x)
{
#if FAULT == 6 // the current mode
    return vget_lane_f64(vrndi_f64(vdup_n_f64(x)), 0);
#else
    return Stdlib::Intrinsics::round(x);
#endif
}

// The other roundings (FAULT 12, floor and ceil swapped, stands in Faulty.cpp);
// 13: trunc that raises
// FE_INEXACT, 14: nearbyint to nearest (ignores the mode), 15: rint without
// FE_INEXACT.
inline float truncFloat(float x)
{
#if FAULT == 13
    return vget_lane_f32(vrndx_f32(vdup_n_f32(x)), 0);
#else
    return Stdlib::Intrinsics::trunc(x);
#endif
}

inline float nearbyintFloat(float x)
{
#if FAULT == 14
    return vrndns_f32(x);
#else
    return Stdlib::Intrinsics::nearbyint(x);
#endif
}

inline float rintFloat(float x)
{
#if FAULT == 15
    return vget_lane_f32(vrndi_f32(vdup_n_f32(x)), 0);
#else
    return Stdlib::Intrinsics::rint(x);
#endif
}

} // namespace
