// SPDX-License-Identifier: BSL-1.0
// The loops of BaselineBench, compiled once for each instruction-set level
// (LEVEL names the unit's functions): each rounding and lround over a buffer,
// scalar call by scalar call, through ours and through the standard function
// as the level gets it, and ours over the whole buffer (the array form).

#include <Stdlib/Intrinsics>

#include <cmath>
#include <cstddef>

#define STDLIB_BENCH_CAT2(a, b) a##b
#define STDLIB_BENCH_CAT(a, b) STDLIB_BENCH_CAT2(a, b)
#define STDLIB_BENCH_NAME(name) STDLIB_BENCH_CAT(name, LEVEL)

// The standard function of each rounding: std::nearbyint for round, whose
// own std::round rounds halfway cases away from zero.
#define STDLIB_BENCH_LOOPS(function, standard)                                                     \
    template <class T>                                                                             \
    __attribute__((noinline)) void STDLIB_BENCH_NAME(ours_##function)(const T *in, T *out,         \
                                                                      std::size_t n)               \
    {                                                                                              \
        for (std::size_t i = 0; i < n; ++i)                                                        \
            out[i] = Stdlib::Intrinsics::function(in[i]);                                          \
    }                                                                                              \
    template <class T>                                                                             \
    __attribute__((noinline)) void STDLIB_BENCH_NAME(std_##function)(const T *in, T *out,          \
                                                                     std::size_t n)                \
    {                                                                                              \
        for (std::size_t i = 0; i < n; ++i)                                                        \
            out[i] = standard(in[i]);                                                              \
    }                                                                                              \
    template <class T>                                                                             \
    __attribute__((noinline)) void STDLIB_BENCH_NAME(array_##function)(const T *in, T *out,        \
                                                                       std::size_t n)              \
    {                                                                                              \
        Stdlib::Intrinsics::function(in, out, n);                                                  \
    }

STDLIB_BENCH_LOOPS(round, std::nearbyint)
STDLIB_BENCH_LOOPS(floor, std::floor)
STDLIB_BENCH_LOOPS(ceil, std::ceil)
STDLIB_BENCH_LOOPS(trunc, std::trunc)
STDLIB_BENCH_LOOPS(nearbyint, std::nearbyint)
STDLIB_BENCH_LOOPS(rint, std::rint)
#undef STDLIB_BENCH_LOOPS

// lround, into a buffer of long.
template <class T>
__attribute__((noinline)) void STDLIB_BENCH_NAME(ours_lround)(const T *in, long *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = Stdlib::Intrinsics::lround(in[i]);
}
template <class T>
__attribute__((noinline)) void STDLIB_BENCH_NAME(std_lround)(const T *in, long *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::lround(in[i]);
}
