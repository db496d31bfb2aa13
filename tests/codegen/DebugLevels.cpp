// SPDX-License-Identifier: BSL-1.0
// A debug build's cost of each function: at -O0 every inlined level stores its
// argument and reloads it, so each function's listing here may store to the
// stack no more often than its limit's (OneLevel.h). CheckDebugLevels.cmake
// compares them.
#if defined(__x86_64__)
#include "OneLevel.h"
#else
#include "aarch64/OneLevel.h"
#endif

#include <Stdlib/Intrinsics>

// Each function and its limit: fType and fTypeLimit.
#define STDLIB_TEST_LEVELS(name, T, ours, limit)                                                   \
    T name(T x)                                                                                    \
    {                                                                                              \
        return ours(x);                                                                            \
    }                                                                                              \
    T name##Limit(T x)                                                                             \
    {                                                                                              \
        return limit(x);                                                                           \
    }
#define STDLIB_TEST_BOTH_LEVELS(name, ours, limit)                                                 \
    STDLIB_TEST_LEVELS(name##Float, float, ours, limit)                                            \
    STDLIB_TEST_LEVELS(name##Double, double, ours, limit)

// A conversion to Integer from T, and its limit; from float and double.
#define STDLIB_TEST_CONVERSION_LEVEL(name, Integer, T, ours, limit)                                \
    Integer name(T x)                                                                              \
    {                                                                                              \
        return ours(x);                                                                            \
    }                                                                                              \
    Integer name##Limit(T x)                                                                       \
    {                                                                                              \
        return (limit)(x);                                                                         \
    }
#define STDLIB_TEST_CONVERSION_LEVELS(name, Integer, ours, limit)                                  \
    STDLIB_TEST_CONVERSION_LEVEL(name##Float, Integer, float, ours, limit)                         \
    STDLIB_TEST_CONVERSION_LEVEL(name##Double, Integer, double, ours, limit)

// fma of three arguments, and its limit.
#define STDLIB_TEST_FMA_LEVELS(T)                                                                  \
    T fma##T(T a, T b, T c)                                                                        \
    {                                                                                              \
        return Stdlib::Intrinsics::fma(a, b, c);                                                   \
    }                                                                                              \
    T fma##T##Limit(T a, T b, T c)                                                                 \
    {                                                                                              \
        return oneLevelFma(a, b, c);                                                               \
    }

extern "C" {
#if defined(__aarch64__) || defined(__FMA__)
STDLIB_TEST_FMA_LEVELS(float)
STDLIB_TEST_FMA_LEVELS(double)
#endif
#if defined(__aarch64__) && !defined(__clang__)
// GCC has no builtin of FSQRT Sd: its sqrt(float) has one level more at -O0.
STDLIB_TEST_LEVELS(sqrtDouble, double, Stdlib::Intrinsics::sqrt, oneLevelSqrt)
#else
STDLIB_TEST_BOTH_LEVELS(sqrt, Stdlib::Intrinsics::sqrt, oneLevelSqrt)
#endif
STDLIB_TEST_BOTH_LEVELS(round, Stdlib::Intrinsics::round, oneLevelRounding<8>)
STDLIB_TEST_BOTH_LEVELS(floor, Stdlib::Intrinsics::floor, oneLevelRounding<9>)
STDLIB_TEST_BOTH_LEVELS(ceil, Stdlib::Intrinsics::ceil, oneLevelRounding<10>)
STDLIB_TEST_BOTH_LEVELS(trunc, Stdlib::Intrinsics::trunc, oneLevelRounding<11>)
STDLIB_TEST_BOTH_LEVELS(nearbyint, Stdlib::Intrinsics::nearbyint, oneLevelRounding<12>)
STDLIB_TEST_BOTH_LEVELS(rint, Stdlib::Intrinsics::rint, oneLevelRounding<4>)
STDLIB_TEST_BOTH_LEVELS(roundeven, Stdlib::Intrinsics::roundeven, oneLevelRounding<8>)
STDLIB_TEST_CONVERSION_LEVELS(lrint, long, Stdlib::Intrinsics::lrint, oneLevelLrint<long>)
STDLIB_TEST_CONVERSION_LEVELS(llrint, long long, Stdlib::Intrinsics::llrint,
                              oneLevelLrint<long long>)
#if defined(__aarch64__) && !defined(__clang__)
// GCC has no builtin of FCVTAS from Sd to 64 bits: its lround(float) and
// llround(float) have one level more at -O0.
STDLIB_TEST_CONVERSION_LEVEL(lroundDouble, long, double, Stdlib::Intrinsics::lround,
                             oneLevelLround<long>)
STDLIB_TEST_CONVERSION_LEVEL(llroundDouble, long long, double, Stdlib::Intrinsics::llround,
                             oneLevelLround<long long>)
#else
STDLIB_TEST_CONVERSION_LEVELS(lround, long, Stdlib::Intrinsics::lround, oneLevelLround<long>)
STDLIB_TEST_CONVERSION_LEVELS(llround, long long, Stdlib::Intrinsics::llround,
                              oneLevelLround<long long>)
#endif
}
