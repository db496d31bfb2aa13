// Stdlib::Intrinsics bit for bit, in every rounding mode, with its floating-point
// flags and errno.
//
// Inputs pass through a volatile so that the compiler cannot fold a call as if
// the rounding mode were to nearest; results are stored to a volatile so that a
// call, and the flags it raises, are not removed.

#include "../FloatBits.h"

#include <Stdlib/Intrinsics>

#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cstdint>
#include <ostream>
#include <tuple>

// Names a mode in GoogleTest's messages (found by argument-dependent lookup).
namespace FloatBits {
void PrintTo(const Mode &m, std::ostream *os)
{
    *os << m.name;
}
} // namespace FloatBits

namespace {

using namespace FloatBits;

volatile float input;
volatile float output;

std::uint32_t sqrtBits(float x)
{
    input = x;
    output = Stdlib::Intrinsics::sqrt(input);
    return bitsOf(output);
}

std::uint32_t roundBits(float x)
{
    input = x;
    output = Stdlib::Intrinsics::round(input);
    return bitsOf(output);
}

// Each case starts with clear flags and errno 0, and leaves the floating-point
// environment as it found it.
class FloatingPointEnvironment : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(std::fegetenv(&saved), 0);
        std::feclearexcept(FE_ALL_EXCEPT);
        errno = 0;
    }
    void TearDown() override { std::fesetenv(&saved); }

    static void setMode(const Mode &m)
    {
        ASSERT_EQ(std::fesetround(m.mode), 0) << m.name;
        ASSERT_EQ(std::fegetround(), m.mode) << m.name;
    }

private:
    std::fenv_t saved{};
};

const std::uint32_t nanBits = 0x7FC00000U;
const std::uint32_t defaultNanBits = 0xFFC00000U;
const std::uint32_t infBits = 0x7F800000U;
const std::uint32_t negInfBits = 0xFF800000U;
const std::uint32_t negZeroBits = 0x80000000U;
const std::uint32_t smallestSubnormalBits = 0x00000001U;

// --- sqrt ------------------------------------------------------------------

struct SqrtCase {
    const char *what;
    std::uint32_t x;
    std::uint32_t nearest, downward, upward, towardZero;
};

void PrintTo(const SqrtCase &c, std::ostream *os)
{
    *os << c.what;
}

std::uint32_t rootIn(const SqrtCase &c, int mode)
{
    switch (mode) {
    case FE_DOWNWARD:
        return c.downward;
    case FE_UPWARD:
        return c.upward;
    case FE_TOWARDZERO:
        return c.towardZero;
    default:
        return c.nearest;
    }
}

const SqrtCase sqrtCases[] = {
    // nearest rounds down
    {"sqrt(2)", bitsOf(2.0F), bitsOf(0x1.6a09e6p+0F), bitsOf(0x1.6a09e6p+0F),
     bitsOf(0x1.6a09e8p+0F), bitsOf(0x1.6a09e6p+0F)},
    // nearest rounds up
    {"sqrt(5)", bitsOf(5.0F), bitsOf(0x1.1e377ap+1F), bitsOf(0x1.1e3778p+1F),
     bitsOf(0x1.1e377ap+1F), bitsOf(0x1.1e3778p+1F)},
    // 1.234F is 1.2339999675750732; its root 1.1108554601669312
    {"sqrt(1.234)", bitsOf(1.234F), bitsOf(0x1.1c6106p+0F), bitsOf(0x1.1c6106p+0F),
     bitsOf(0x1.1c6108p+0F), bitsOf(0x1.1c6106p+0F)},
    {"sqrt(smallest subnormal)", smallestSubnormalBits, bitsOf(0x1.6a09e6p-75F),
     bitsOf(0x1.6a09e6p-75F), bitsOf(0x1.6a09e8p-75F), bitsOf(0x1.6a09e6p-75F)},
};

struct ExactSqrtCase {
    const char *what;
    std::uint32_t x;
    std::uint32_t root;
};

void PrintTo(const ExactSqrtCase &c, std::ostream *os)
{
    *os << c.what;
}

const ExactSqrtCase exactSqrtCases[] = {
    {"sqrt(4)", bitsOf(4.0F), bitsOf(2.0F)},
    {"sqrt(6.25)", bitsOf(6.25F), bitsOf(2.5F)},
    {"sqrt(2^-148)", bitsOf(0x1p-148F), bitsOf(0x1p-74F)},
    {"sqrt(0)", 0U, 0U},
    {"sqrt(-0)", negZeroBits, negZeroBits},
    {"sqrt(+inf)", infBits, infBits},
};

class SqrtRounded : public FloatingPointEnvironment,
                    public testing::WithParamInterface<std::tuple<SqrtCase, Mode>> {};

TEST_P(SqrtRounded, FollowsTheRoundingMode)
{
    const SqrtCase &c = std::get<0>(GetParam());
    const Mode &m = std::get<1>(GetParam());
    setMode(m);
    EXPECT_EQ(sqrtBits(fromBits(c.x)), rootIn(c, m.mode));
    EXPECT_TRUE(std::fetestexcept(FE_INEXACT));
    EXPECT_FALSE(std::fetestexcept(FE_INVALID));
}

INSTANTIATE_TEST_SUITE_P(Table, SqrtRounded,
                         testing::Combine(testing::ValuesIn(sqrtCases), testing::ValuesIn(modes)));

class SqrtExact : public FloatingPointEnvironment,
                  public testing::WithParamInterface<std::tuple<ExactSqrtCase, Mode>> {};

TEST_P(SqrtExact, IsTheSameInEveryModeAndRaisesNothing)
{
    const ExactSqrtCase &c = std::get<0>(GetParam());
    setMode(std::get<1>(GetParam()));
    EXPECT_EQ(sqrtBits(fromBits(c.x)), c.root);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SqrtExact,
                         testing::Combine(testing::ValuesIn(exactSqrtCases),
                                          testing::ValuesIn(modes)));

TEST_F(FloatingPointEnvironment, SqrtOfANegativeNumberIsTheDefaultNanAndRaisesInvalid)
{
    for (const float x : {-1.0F, -fromBits(smallestSubnormalBits), fromBits(negInfBits)}) {
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(sqrtBits(x), defaultNanBits) << x;
        EXPECT_TRUE(std::fetestexcept(FE_INVALID)) << x;
    }
    EXPECT_EQ(errno, 0);
}

TEST_F(FloatingPointEnvironment, SqrtOfANanIsANan)
{
    for (const std::uint32_t b : {nanBits, 0xFFC00001U, 0x7FA00000U /* signalling */}) {
        EXPECT_TRUE(isNan(sqrtBits(fromBits(b)))) << std::hex << b;
    }
    EXPECT_EQ(errno, 0);
}

// --- round -----------------------------------------------------------------

struct RoundCase {
    const char *what;
    std::uint32_t x;
    std::uint32_t rounded;
};

void PrintTo(const RoundCase &c, std::ostream *os)
{
    *os << c.what;
}

const RoundCase roundCases[] = {
    {"1.234", bitsOf(1.234F), bitsOf(1.0F)},
    {"2.7", bitsOf(2.7F), bitsOf(3.0F)},
    {"-0.4", bitsOf(-0.4F), negZeroBits},
    {"0.49999997, below one half", bitsOf(0.49999997F), 0U},
    {"0.5, a tie", bitsOf(0.5F), 0U},
    {"-0.5, a tie", bitsOf(-0.5F), negZeroBits},
    {"1.5, a tie", bitsOf(1.5F), bitsOf(2.0F)},
    {"-1.5, a tie", bitsOf(-1.5F), bitsOf(-2.0F)},
    {"2.5, a tie, unlike std::round", bitsOf(2.5F), bitsOf(2.0F)},
    {"-2.5, a tie, unlike std::round", bitsOf(-2.5F), bitsOf(-2.0F)},
    {"3.5, a tie", bitsOf(3.5F), bitsOf(4.0F)},
    {"8388607.5, the last tie", bitsOf(8388607.5F), bitsOf(8388608.0F)},
    {"2^23", bitsOf(8388608.0F), bitsOf(8388608.0F)},
    {"2^23 + 1, odd", bitsOf(8388609.0F), bitsOf(8388609.0F)},
    {"-(2^23 + 1), odd", bitsOf(-8388609.0F), bitsOf(-8388609.0F)},
    {"2^24 - 1, odd", bitsOf(16777215.0F), bitsOf(16777215.0F)},
    {"largest float", 0x7F7FFFFFU, 0x7F7FFFFFU},
    {"0", 0U, 0U},
    {"-0", negZeroBits, negZeroBits},
    {"+inf", infBits, infBits},
    {"-inf", negInfBits, negInfBits},
    {"smallest subnormal", smallestSubnormalBits, 0U},
    {"-smallest subnormal", 0x80000001U, negZeroBits},
};

class Round : public FloatingPointEnvironment,
              public testing::WithParamInterface<std::tuple<RoundCase, Mode>> {};

TEST_P(Round, TiesToEvenInEveryModeWithoutInexact)
{
    const RoundCase &c = std::get<0>(GetParam());
    setMode(std::get<1>(GetParam()));
    EXPECT_EQ(roundBits(fromBits(c.x)), c.rounded);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Round,
                         testing::Combine(testing::ValuesIn(roundCases), testing::ValuesIn(modes)));

TEST_F(FloatingPointEnvironment, RoundOfANanIsANan)
{
    for (const std::uint32_t b : {nanBits, 0xFFC00001U}) {
        EXPECT_TRUE(isNan(roundBits(fromBits(b)))) << std::hex << b;
    }
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(errno, 0);
}

TEST_F(FloatingPointEnvironment, RoundOfASignallingNanIsQuietAndRaisesOnlyInvalid)
{
    EXPECT_EQ(roundBits(fromBits(0x7FA00000U)), 0x7FE00000U);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INVALID);
}

} // namespace
