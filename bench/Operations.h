// The operations the benchmark compares. Each translation unit builds them with
// its own flags, so they have internal linkage, like the loops that inline them.

#ifndef STDLIB_BENCH_OPERATIONS_H
#define STDLIB_BENCH_OPERATIONS_H

#include <Stdlib/Intrinsics>

#include <cmath>

namespace {

inline float oursSqrt(float x)
{
    return Stdlib::Intrinsics::sqrt(x);
}
inline float stdSqrt(float x)
{
    return std::sqrt(x);
}
inline float bareSqrtss(float x)
{
    asm("sqrtss %0, %0" : "+x"(x));
    return x;
}

inline float oursRound(float x)
{
    return Stdlib::Intrinsics::round(x);
}
inline float stdRound(float x)
{
    return std::round(x);
}
inline float stdNearbyint(float x)
{
    return std::nearbyint(x);
}
inline float stdRint(float x)
{
    return std::rint(x);
}
inline float cRoundeven(float x)
{
    return roundevenf(x);
}
inline float bareRoundss(float x)
{
    asm("roundss $8, %0, %0" : "+x"(x));
    return x;
}

} // namespace

#endif
