// SPDX-License-Identifier: BSL-1.0
// sum and dot in a debug build: this file is built at -O0.
#include "Reductions.h"

#include <Stdlib/Intrinsics>

template <class T> T debugSum(const T *p, std::size_t n)
{
    return Stdlib::Intrinsics::sum(p, n);
}
template float debugSum(const float *, std::size_t);
template double debugSum(const double *, std::size_t);

#if defined(__FMA__)
template <class T> T debugDot(const T *p, const T *q, std::size_t n)
{
    return Stdlib::Intrinsics::dot(p, q, n);
}
template float debugDot(const float *, const float *, std::size_t);
template double debugDot(const double *, const double *, std::size_t);
#endif
