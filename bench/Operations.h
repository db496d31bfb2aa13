// SPDX-License-Identifier: BSL-1.0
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

// The other roundings, ours and the standard library's.
template <class T> T oursFloor(T x)
{
    return Stdlib::Intrinsics::floor(x);
}
template <class T> T stdFloor(T x)
{
    return std::floor(x);
}
template <class T> T oursCeil(T x)
{
    return Stdlib::Intrinsics::ceil(x);
}
template <class T> T stdCeil(T x)
{
    return std::ceil(x);
}
template <class T> T oursTrunc(T x)
{
    return Stdlib::Intrinsics::trunc(x);
}
template <class T> T stdTrunc(T x)
{
    return std::trunc(x);
}
template <class T> T oursNearbyint(T x)
{
    return Stdlib::Intrinsics::nearbyint(x);
}
template <class T> T oursRint(T x)
{
    return Stdlib::Intrinsics::rint(x);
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
// ROUNDSS and ROUNDSD with an immediate: 8 round, 9 floor, 10 ceil, 11 trunc,
// 12 nearbyint, 4 rint.
template <int immediate> float bareRounding(float x)
{
    asm("roundss %1, %0, %0" : "+x"(x) : "i"(immediate));
    return x;
}
template <int immediate> double bareRounding(double x)
{
    asm("roundsd %1, %0, %0" : "+x"(x) : "i"(immediate));
    return x;
}
inline float bareRound(float x)
{
    return bareRounding<8>(x);
}
inline double bareRound(double x)
{
    return bareRounding<8>(x);
}

} // namespace

#endif
