// SPDX-License-Identifier: BSL-1.0
// A program linked with -ffast-math starts with subnormals flushed to zero (the
// compilers link crtfastmath.o): every instruction, ours included, then reads a
// subnormal argument as zero and flushes a subnormal result. Normal arguments
// give the same bits as ever. docs/fast-math-and-vectorisation.md states it; this pins it down.

#include "../FloatBits.h"

#include <Stdlib/Intrinsics>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace FloatBits;

template <class T> std::uint64_t sqrtBits(T x)
{
    static volatile T input;
    input = x;
    return bitsOf(static_cast<T>(Stdlib::Intrinsics::sqrt(static_cast<T>(input))));
}

TEST(LinkedWithFastMath, SubnormalArgumentsAreReadAsZero)
{
    EXPECT_EQ(sqrtBits(0x1p-148F), 0U);           // 2^-74 without flushing
    EXPECT_EQ(sqrtBits(-0x1p-149F), 0x80000000U); // a NaN without flushing
    EXPECT_EQ(sqrtBits(0x1p-1074), 0U);
    EXPECT_EQ(sqrtBits(-0x1p-1074), 0x8000000000000000U);
}

TEST(LinkedWithFastMath, NormalArgumentsAreUnchanged)
{
    EXPECT_EQ(sqrtBits(0x1p-126F), bitsOf(0x1p-63F));
    EXPECT_EQ(sqrtBits(6.25), bitsOf(2.5));
    EXPECT_EQ(sqrtBits(-1.0F), defaultNanFloat);
    volatile double tie = 2.5;
    EXPECT_EQ(bitsOf(Stdlib::Intrinsics::round(static_cast<double>(tie))), bitsOf(2.0));
}

} // namespace
