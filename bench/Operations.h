// The operations the benchmark compares, float and double. Each translation
// unit builds them with its own flags, so they have internal linkage, like the
// loops that inline them.

#ifndef STDLIB_BENCH_OPERATIONS_H
#define STDLIB_BENCH_OPERATIONS_H

#include <Stdlib/Intrinsics>

#include <cmath>

namespace {

template <class T> T oursSqrt(T x)
{
    return Stdlib::Intrinsics::sqrt(x);
}
template <class T> T stdSqrt(T x)
{
    return std::sqrt(x);
}
template <class T> T oursRound(T x)
{
    return Stdlib::Intrinsics::round(x);
}
template <class T> T stdRound(T x)
{
    return std::round(x);
}
template <class T> T stdNearbyint(T x)
{
    return std::nearbyint(x);
}
template <class T> T stdRint(T x)
{
    return std::rint(x);
}

inline float cRoundeven(float x)
{
    return roundevenf(x);
}
inline double cRoundeven(double x)
{
    return roundeven(x);
}

// The bare instructions, the limit.
inline float bareSqrt(float x)
{
    asm("sqrtss %0, %0" : "+x"(x));
    return x;
}
inline double bareSqrt(double x)
{
    asm("sqrtsd %0, %0" : "+x"(x));
    return x;
}
inline float bareRound(float x)
{
    asm("roundss $8, %0, %0" : "+x"(x));
    return x;
}
inline double bareRound(double x)
{
    asm("roundsd $8, %0, %0" : "+x"(x));
    return x;
}

} // namespace

#endif
