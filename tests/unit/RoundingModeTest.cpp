// SPDX-License-Identifier: BSL-1.0
// What a caller who changes the rounding mode must do for sqrt, nearbyint and
// rint to follow it.
//
// Compilers treat a square root, theirs and ours alike, as a pure function of
// its operand: within one function they may reuse one computed before a
// fesetround for a call after it, or move one past it. Three ways keep the mode
// and the arithmetic in order, and all are tested here at -O2:
//   - the arithmetic in a function of its own, not inlined, that reads its
//     inputs from memory and writes its results to memory, with the mode
//     changed around the call;
//   - with g++, -frounding-math, and with clang, -ffp-model=strict
//     (STDLIB_MODE_MAY_CHANGE), under which even the same root before and after
//     a fesetround in one function is computed anew, a constant one included.

#include "../FloatBits.h"

#include <Stdlib/Intrinsics>

#include <gtest/gtest.h>

#include <cfenv>
#include <cstddef>

namespace {

template <class T> __attribute__((noinline)) void roots(const T *in, T *out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = Stdlib::Intrinsics::sqrt(in[i]);
}

template <class T> __attribute__((noinline)) void integrals(const T *in, T *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = Stdlib::Intrinsics::nearbyint(in[i]);
        out[2 * i + 1] = Stdlib::Intrinsics::rint(in[i]);
    }
}

template <class T> class RoundingModeChange : public testing::Test {
protected:
    void TearDown() override { std::fesetround(FE_TONEAREST); }
};
using FloatTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(RoundingModeChange, FloatTypes, FloatBits::FloatTypeName);

TYPED_TEST(RoundingModeChange, AroundACallOfItsOwnTakesEffect)
{
    using T = TypeParam;
    const T in[2] = {2, 5};
    T nearest[2];
    T upward[2];
    T downward[2];
    roots(in, nearest, 2);
    std::fesetround(FE_UPWARD);
    roots(in, upward, 2);
    std::fesetround(FE_DOWNWARD);
    roots(in, downward, 2);
    std::fesetround(FE_TONEAREST);
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(downward[i], upward[i]) << in[i];
        EXPECT_TRUE(nearest[i] == downward[i] || nearest[i] == upward[i]) << in[i];
    }
}

// lrint through a call of its own in each mode: the current mode's integer.
template <class T> long __attribute__((noinline)) lrintOf(T x)
{
    return Stdlib::Intrinsics::lrint(x);
}

TYPED_TEST(RoundingModeChange, LrintAroundACallOfItsOwnTakesEffect)
{
    using T = TypeParam;
    std::fesetround(FE_UPWARD);
    const long up = lrintOf(T(2.5));
    std::fesetround(FE_DOWNWARD);
    const long down = lrintOf(T(-0.5));
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(up, 3);
    EXPECT_EQ(down, -1);
}

TYPED_TEST(RoundingModeChange, NearbyintAndRintAroundACallOfTheirOwnTakeEffect)
{
    using T = TypeParam;
    const T in[2] = {T(2.5), T(-0.5)};
    T upward[4];
    T downward[4];
    std::fesetround(FE_UPWARD);
    integrals(in, upward, 2);
    std::fesetround(FE_DOWNWARD);
    integrals(in, downward, 2);
    std::fesetround(FE_TONEAREST);
    const T wantUp[4] = {3, 3, T(-0.0), T(-0.0)};
    const T wantDown[4] = {2, 2, -1, -1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(FloatBits::bitsOf(upward[i]), FloatBits::bitsOf(wantUp[i])) << i;
        EXPECT_EQ(FloatBits::bitsOf(downward[i]), FloatBits::bitsOf(wantDown[i])) << i;
    }
}

#if defined(STDLIB_MODE_MAY_CHANGE)
template <class T> void expectEachIntegralInItsMode(T x)
{
    const T nearest = Stdlib::Intrinsics::nearbyint(x);
    std::fesetround(FE_UPWARD);
    const T up = Stdlib::Intrinsics::nearbyint(x);
    const T rintUp = Stdlib::Intrinsics::rint(x);
    std::fesetround(FE_DOWNWARD);
    const T down = Stdlib::Intrinsics::nearbyint(x);
    const T rintDown = Stdlib::Intrinsics::rint(x);
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(up, 3) << x;
    EXPECT_EQ(rintUp, 3) << x;
    EXPECT_EQ(down, 2) << x;
    EXPECT_EQ(rintDown, 2) << x;
    EXPECT_EQ(nearest, 2) << x;
}

TYPED_TEST(RoundingModeChange, NearbyintAndRintTakeEffectInOneFunctionWhereTheModeMayChange)
{
    using T = TypeParam;
    expectEachIntegralInItsMode<T>(T(2.5));
    volatile T twoAndAHalf = T(2.5);
    expectEachIntegralInItsMode<T>(twoAndAHalf);
}

// lrint and llrint of the same argument follow each change of mode too; lround
// and llround ignore it.
template <class T> void expectEachConversionInItsMode(T x)
{
    namespace SI = Stdlib::Intrinsics;
    const long nearest = SI::lrint(x);
    std::fesetround(FE_UPWARD);
    const long up = SI::lrint(x);
    const long long longUp = SI::llrint(x);
    const long roundUp = SI::lround(x);
    std::fesetround(FE_DOWNWARD);
    const long down = SI::lrint(x);
    const long long longDown = SI::llrint(x);
    const long roundDown = SI::lround(x);
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(nearest, 2) << x;
    EXPECT_EQ(up, 3) << x;
    EXPECT_EQ(longUp, 3) << x;
    EXPECT_EQ(down, 2) << x;
    EXPECT_EQ(longDown, 2) << x;
    EXPECT_EQ(roundUp, 3) << x;
    EXPECT_EQ(roundDown, 3) << x;
}

TYPED_TEST(RoundingModeChange, ConversionsTakeEffectInOneFunctionWhereTheModeMayChange)
{
    using T = TypeParam;
    expectEachConversionInItsMode<T>(T(2.5));
    volatile T twoAndAHalf = T(2.5);
    expectEachConversionInItsMode<T>(twoAndAHalf);
}

template <class T> void expectEachRootInItsMode(T x)
{
    const T before = Stdlib::Intrinsics::sqrt(x);
    std::fesetround(FE_UPWARD);
    const T up = Stdlib::Intrinsics::sqrt(x);
    std::fesetround(FE_DOWNWARD);
    const T down = Stdlib::Intrinsics::sqrt(x);
    std::fesetround(FE_TONEAREST);
    EXPECT_LT(down, up) << x;
    EXPECT_TRUE(before == down || before == up) << x;
}

TYPED_TEST(RoundingModeChange, TakesEffectInOneFunctionWhereTheBuildSaysTheModeMayChange)
{
    using T = TypeParam;
    expectEachRootInItsMode<T>(2);
    volatile T five = 5;
    expectEachRootInItsMode<T>(five);
}
#endif

} // namespace
