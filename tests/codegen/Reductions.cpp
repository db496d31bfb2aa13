// SPDX-License-Identifier: BSL-1.0
// sum and dot, for their listings (Reductions.check): the packed loop of the
// level, one chain an accumulator, no call.
#include <Stdlib/Intrinsics>

#include <cstddef>

namespace SI = Stdlib::Intrinsics;

extern "C" {
float sumOfFloats(const float *in, std::size_t n);
float sumOfFloats(const float *in, std::size_t n)
{
    return SI::sum(in, n);
}
double sumOfDoubles(const double *in, std::size_t n);
double sumOfDoubles(const double *in, std::size_t n)
{
    return SI::sum(in, n);
}
#if !defined(__x86_64__) || defined(__FMA__)
float dotOfFloats(const float *a, const float *b, std::size_t n);
float dotOfFloats(const float *a, const float *b, std::size_t n)
{
    return SI::dot(a, b, n);
}
double dotOfDoubles(const double *a, const double *b, std::size_t n);
double dotOfDoubles(const double *a, const double *b, std::size_t n)
{
    return SI::dot(a, b, n);
}
#endif
}
