// SPDX-License-Identifier: BSL-1.0
// Stdlib::Intrinsics bit for bit, float and double, in every rounding mode, with
// its floating-point flags and errno: sqrt, and each of the six roundings by a
// table of directed results, against ours and against the C library's own.
//
// Inputs pass through a volatile so that the compiler cannot fold a call as if
// the rounding mode were to nearest; results are stored to a volatile so that a
// call, and the flags it raises, are not removed.

#include "../FloatBits.h"
#include "../Roundings.h"

#include <Stdlib/Intrinsics>

#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace FloatBits;

template <class T> T sqrtOf(T x)
{
    static volatile T input;
    static volatile T output;
    input = x;
    output = Stdlib::Intrinsics::sqrt(input);
    return output;
}

template <class T> T roundOf(T x)
{
    static volatile T input;
    static volatile T output;
    input = x;
    output = Stdlib::Intrinsics::round(input);
    return output;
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

    // check(c, m) for each case c of a table in each mode m, from clear flags
    // and errno 0; a failure names the case and the mode.
    template <class Table, class Check>
    static void eachCaseInEachMode(const Table &cases, Check check)
    {
        for (const auto &c : cases)
            for (const Mode &m : modes) {
                SCOPED_TRACE(std::string(c.what) + ", " + m.name);
                setMode(m);
                std::feclearexcept(FE_ALL_EXCEPT);
                errno = 0;
                check(c, m);
            }
    }

private:
    std::fenv_t saved{};
};

// An infinity the optimiser cannot see: under -ffast-math clang 19 and later
// reject the constant, and take any infinity they can prove to be anything.
template <class T> T inf(bool negative = false);
template <> float inf<float>(bool negative)
{
    const volatile std::uint32_t bits = negative ? 0xFF800000U : 0x7F800000U;
    return FloatBits::fromBits(bits);
}
template <> double inf<double>(bool negative)
{
    const volatile std::uint64_t bits = negative ? 0xFFF0000000000000U : 0x7FF0000000000000U;
    return FloatBits::fromBits(bits);
}

// --- sqrt ------------------------------------------------------------------

// An inexact square root, in each of the four modes.
template <class T> struct SqrtCase {
    const char *what;
    T x;
    T nearest, downward, upward, towardZero;

    [[nodiscard]] T in(int mode) const
    {
        switch (mode) {
        case FE_DOWNWARD:
            return downward;
        case FE_UPWARD:
            return upward;
        case FE_TOWARDZERO:
            return towardZero;
        default:
            return nearest;
        }
    }
};

// An exact one, the same in every mode.
template <class T> struct ExactCase {
    const char *what;
    T x;
    T result;
};

const SqrtCase<float> floatSqrtCases[] = {
    // nearest rounds down
    {"sqrt(2)", 2.0F, 0x1.6a09e6p+0F, 0x1.6a09e6p+0F, 0x1.6a09e8p+0F, 0x1.6a09e6p+0F},
    // nearest rounds up
    {"sqrt(5)", 5.0F, 0x1.1e377ap+1F, 0x1.1e3778p+1F, 0x1.1e377ap+1F, 0x1.1e3778p+1F},
    // 1.234F is 1.2339999675750732; its root 1.1108554601669312
    {"sqrt(1.234)", 1.234F, 0x1.1c6106p+0F, 0x1.1c6106p+0F, 0x1.1c6108p+0F, 0x1.1c6106p+0F},
    {"sqrt(smallest subnormal)", 0x1p-149F, 0x1.6a09e6p-75F, 0x1.6a09e6p-75F, 0x1.6a09e8p-75F,
     0x1.6a09e6p-75F},
};

const SqrtCase<double> doubleSqrtCases[] = {
    // nearest rounds up
    {"sqrt(2)", 2.0, 0x1.6a09e667f3bcdp+0, 0x1.6a09e667f3bccp+0, 0x1.6a09e667f3bcdp+0,
     0x1.6a09e667f3bccp+0},
    // nearest rounds down
    {"sqrt(3)", 3.0, 0x1.bb67ae8584caap+0, 0x1.bb67ae8584caap+0, 0x1.bb67ae8584cabp+0,
     0x1.bb67ae8584caap+0},
    {"sqrt(1.234)", 1.234, 0x1.1c61071b700aep+0, 0x1.1c61071b700adp+0, 0x1.1c61071b700aep+0,
     0x1.1c61071b700adp+0},
    {"sqrt(1 + ulp)", 0x1.0000000000001p+0, 1.0, 1.0, 0x1.0000000000001p+0, 1.0},
    {"sqrt(2^-1073), a subnormal", 0x1p-1073, 0x1.6a09e667f3bcdp-537, 0x1.6a09e667f3bccp-537,
     0x1.6a09e667f3bcdp-537, 0x1.6a09e667f3bccp-537},
    {"sqrt(largest double)", 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+511,
     0x1.fffffffffffffp+511, 0x1p+512, 0x1.fffffffffffffp+511},
};

const ExactCase<float> floatExactSqrtCases[] = {
    {"sqrt(4)", 4.0F, 2.0F},
    {"sqrt(6.25)", 6.25F, 2.5F},
    {"sqrt(2^-148)", 0x1p-148F, 0x1p-74F},
    {"sqrt(0)", 0.0F, 0.0F},
    {"sqrt(-0)", -0.0F, -0.0F},
    {"sqrt(+inf)", inf<float>(), inf<float>()},
};

const ExactCase<double> doubleExactSqrtCases[] = {
    {"sqrt(4)", 4.0, 2.0},
    {"sqrt(6.25)", 6.25, 2.5},
    {"sqrt(2^-1074), the smallest subnormal", 0x1p-1074, 0x1p-537},
    {"sqrt(2^1022)", 0x1p+1022, 0x1p+511},
    {"sqrt((2^26 + 1)^2), a 53-bit square", 4503599761588225.0, 67108865.0},
    {"sqrt(0)", 0.0, 0.0},
    {"sqrt(-0)", -0.0, -0.0},
    {"sqrt(+inf)", inf<double>(), inf<double>()},
};

template <class T> void expectRounded(const SqrtCase<T> &c, const Mode &m)
{
    EXPECT_EQ(bitsOf(sqrtOf(c.x)), bitsOf(c.in(m.mode)));
    EXPECT_EQ(std::fetestexcept(FloatBits::ieeeFlags), FE_INEXACT);
    EXPECT_EQ(errno, 0);
}

template <class T> void expectExactSqrt(const ExactCase<T> &c, const Mode & /*m*/)
{
    EXPECT_EQ(bitsOf(sqrtOf(c.x)), bitsOf(c.result));
    EXPECT_EQ(std::fetestexcept(FloatBits::ieeeFlags), 0);
}

class Sqrt : public FloatingPointEnvironment {};

TEST_F(Sqrt, FollowsTheRoundingModeAndRaisesInexact)
{
    eachCaseInEachMode(floatSqrtCases, expectRounded<float>);
    eachCaseInEachMode(doubleSqrtCases, expectRounded<double>);
}

TEST_F(Sqrt, OfAnExactSquareIsTheSameInEveryModeAndRaisesNothing)
{
    eachCaseInEachMode(floatExactSqrtCases, expectExactSqrt<float>);
    eachCaseInEachMode(doubleExactSqrtCases, expectExactSqrt<double>);
}

TEST_F(Sqrt, OfANegativeNumberIsTheDefaultNanAndRaisesInvalid)
{
    for (const float x : {-1.0F, -0x1p-149F, inf<float>(true)}) {
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(bitsOf(sqrtOf(x)), defaultNanFloat) << x;
        EXPECT_EQ(std::fetestexcept(FloatBits::ieeeFlags), FE_INVALID) << x;
    }
    for (const double x : {-1.0, -0x1p-1074, inf<double>(true)}) {
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(bitsOf(sqrtOf(x)), defaultNanDouble) << x;
        EXPECT_EQ(std::fetestexcept(FloatBits::ieeeFlags), FE_INVALID) << x;
    }
    EXPECT_EQ(errno, 0);
}

// A quiet NaN passes through quietly; a signalling one comes back quiet and
// raises FE_INVALID, from either function.
struct NanCase {
    const char *what;
    std::uint32_t floatBits;
    std::uint64_t doubleBits;
    std::uint32_t floatResult;
    std::uint64_t doubleResult;
    int flags;
};

const NanCase nanCases[] = {
    {"quiet NaN", 0x7FC00000U, 0x7FF8000000000000U, 0x7FC00000U, 0x7FF8000000000000U, 0},
    {"negative quiet NaN with a payload", 0xFFC00001U, 0xFFF8000000000001U, 0xFFC00001U,
     0xFFF8000000000001U, 0},
    {"signalling NaN", 0x7FA00000U, 0x7FF4000000000000U, 0x7FE00000U, 0x7FFC000000000000U,
     FE_INVALID},
};

class NanArgument : public FloatingPointEnvironment {
protected:
    // check(c) for each case, from clear flags and errno 0.
    template <class Check> static void eachCase(Check check)
    {
        for (const NanCase &c : nanCases) {
            SCOPED_TRACE(c.what);
            std::feclearexcept(FE_ALL_EXCEPT);
            errno = 0;
            check(c);
        }
    }
};

TEST_F(NanArgument, SqrtGivesItBackQuiet)
{
    eachCase([](const NanCase &c) {
        EXPECT_EQ(bitsOf(sqrtOf(fromBits(c.floatBits))), c.floatResult);
        EXPECT_EQ(bitsOf(sqrtOf(fromBits(c.doubleBits))), c.doubleResult);
        EXPECT_EQ(std::fetestexcept(FloatBits::ieeeFlags), c.flags);
        EXPECT_EQ(errno, 0);
    });
}

// Each argument and result passes through a volatile, as in sqrtOf.
template <class T> T roundedBy(const Roundings::Rounding<T> &r, T x)
{
    static volatile T input;
    static volatile T output;
    input = x;
    output = r.ours(input);
    return output;
}

TEST_F(NanArgument, EveryRoundingGivesItBackQuiet)
{
    const auto floats = Roundings::all<float>();
    const auto doubles = Roundings::all<double>();
    eachCase([&](const NanCase &c) {
        for (std::size_t i = 0; i < floats.size(); ++i) {
            std::feclearexcept(FE_ALL_EXCEPT);
            EXPECT_EQ(bitsOf(roundedBy(floats[i], fromBits(c.floatBits))), c.floatResult)
                << floats[i].name;
            EXPECT_EQ(bitsOf(roundedBy(doubles[i], fromBits(c.doubleBits))), c.doubleResult)
                << doubles[i].name;
            EXPECT_EQ(std::fetestexcept(FloatBits::ieeeFlags), c.flags) << floats[i].name;
        }
        EXPECT_EQ(errno, 0);
    });
}

// --- round -----------------------------------------------------------------

const ExactCase<float> floatRoundCases[] = {
    {"1.234", 1.234F, 1.0F},
    {"2.7", 2.7F, 3.0F},
    {"-0.4", -0.4F, -0.0F},
    {"0.49999997, below one half", 0.49999997F, 0.0F},
    {"0.5, a tie", 0.5F, 0.0F},
    {"-0.5, a tie", -0.5F, -0.0F},
    {"1.5, a tie", 1.5F, 2.0F},
    {"-1.5, a tie", -1.5F, -2.0F},
    {"2.5, a tie, unlike std::round", 2.5F, 2.0F},
    {"-2.5, a tie, unlike std::round", -2.5F, -2.0F},
    {"3.5, a tie", 3.5F, 4.0F},
    {"8388607.5, the last tie", 8388607.5F, 8388608.0F},
    {"2^23", 8388608.0F, 8388608.0F},
    {"2^23 + 1, odd", 8388609.0F, 8388609.0F},
    {"-(2^23 + 1), odd", -8388609.0F, -8388609.0F},
    {"2^24 - 1, odd", 16777215.0F, 16777215.0F},
    {"largest float", 0x1.fffffep+127F, 0x1.fffffep+127F},
    {"0", 0.0F, 0.0F},
    {"-0", -0.0F, -0.0F},
    {"+inf", inf<float>(), inf<float>()},
    {"-inf", inf<float>(true), inf<float>(true)},
    {"smallest subnormal", 0x1p-149F, 0.0F},
    {"-smallest subnormal", -0x1p-149F, -0.0F},
};

const ExactCase<double> doubleRoundCases[] = {
    {"1.234", 1.234, 1.0},
    {"2.7", 2.7, 3.0},
    {"-0.4", -0.4, -0.0},
    {"0.49999999999999994, below one half", 0.49999999999999994, 0.0},
    {"0.5, a tie", 0.5, 0.0},
    {"-0.5, a tie", -0.5, -0.0},
    {"1.5, a tie", 1.5, 2.0},
    {"2.5, a tie, unlike std::round", 2.5, 2.0},
    {"-2.5, a tie, unlike std::round", -2.5, -2.0},
    {"3.5, a tie", 3.5, 4.0},
    {"-1000.5, a tie", -1000.5, -1000.0},
    {"2^52 - 1.5, a tie", 4503599627370494.5, 4503599627370494.0},
    {"2^52 - 0.5, the last tie", 4503599627370495.5, 4503599627370496.0},
    {"2^52", 0x1p+52, 0x1p+52},
    {"2^52 + 1, odd", 4503599627370497.0, 4503599627370497.0},
    {"-(2^52 + 1), odd", -4503599627370497.0, -4503599627370497.0},
    {"2^53", 0x1p+53, 0x1p+53},
    {"2^63", 0x1p+63, 0x1p+63},
    {"largest double", 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023},
    {"0", 0.0, 0.0},
    {"-0", -0.0, -0.0},
    {"+inf", inf<double>(), inf<double>()},
    {"-inf", inf<double>(true), inf<double>(true)},
    {"smallest subnormal", 0x1p-1074, 0.0},
    {"-smallest subnormal", -0x1p-1074, -0.0},
    {"largest subnormal", 0x0.fffffffffffffp-1022, 0.0},
};

template <class T> void expectRound(const ExactCase<T> &c, const Mode & /*m*/)
{
    EXPECT_EQ(bitsOf(roundOf(c.x)), bitsOf(c.result));
    EXPECT_EQ(std::fetestexcept(FloatBits::ieeeFlags), 0);
    EXPECT_EQ(errno, 0);
}

class Round : public FloatingPointEnvironment {};

TEST_F(Round, TiesToEvenInEveryModeWithoutInexact)
{
    eachCaseInEachMode(floatRoundCases, expectRound<float>);
    eachCaseInEachMode(doubleRoundCases, expectRound<double>);
}

// At every magnitude from 1 to 2^(digits - 1): the ties n + 1/2 beside an even
// and an odd n, and their neighbours one ulp away, of either sign.
template <class T> class TiesAtEveryMagnitude : public FloatingPointEnvironment {
};
using FloatTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(TiesAtEveryMagnitude, FloatTypes, FloatBits::FloatTypeName);

TYPED_TEST(TiesAtEveryMagnitude, GoToEvenAndTheirNeighboursAway)
{
    using T = TypeParam;
    for (const Mode &m : modes) {
        this->setMode(m);
        for (int e = 0; e < std::numeric_limits<T>::digits - 1; ++e) {
            const T power = std::ldexp(T(1), e);
            for (const T n : {power, power + 1}) {
                const T tie = n + T(0.5); // exact: n < 2^(digits - 1)
                const bool odd = std::fmod(n, T(2)) != 0;
                const T even = odd ? n + 1 : n;
                for (const T sign : {T(1), T(-1)}) {
                    const T below = std::nextafter(sign * tie, T(0));
                    const T above = std::nextafter(sign * tie, sign * (tie + 1));
                    EXPECT_EQ(bitsOf(roundOf(sign * tie)), bitsOf(sign * even))
                        << m.name << ": " << sign * tie;
                    EXPECT_EQ(bitsOf(roundOf(below)), bitsOf(sign * n)) << m.name << ": " << below;
                    EXPECT_EQ(bitsOf(roundOf(above)), bitsOf(sign * (n + 1)))
                        << m.name << ": " << above;
                }
            }
        }
        EXPECT_EQ(std::fetestexcept(FloatBits::ieeeFlags), 0) << m.name;
    }
}

// --- floor, ceil, trunc, nearbyint, rint ----------------------------------

// An argument and its integral neighbours in each direction, typed in: the
// result of floor, ceil and trunc, and of round, which nearbyint and rint give
// to nearest. Every rounding is checked in every mode against the column of the
// direction it takes there.
template <class T> struct DirectedCase {
    const char *what;
    T x;
    T down, up, towardZero, toEven;

    [[nodiscard]] T in(RoundReference::Direction d) const
    {
        switch (d) {
        case RoundReference::Direction::down:
            return down;
        case RoundReference::Direction::up:
            return up;
        case RoundReference::Direction::towardZero:
            return towardZero;
        default:
            return toEven;
        }
    }
};

const DirectedCase<float> floatDirectedCases[] = {
    {"1.234", 1.234F, 1.0F, 2.0F, 1.0F, 1.0F},
    {"-1.234", -1.234F, -2.0F, -1.0F, -1.0F, -1.0F},
    {"2.5, a tie", 2.5F, 2.0F, 3.0F, 2.0F, 2.0F},
    {"-2.5, a tie", -2.5F, -3.0F, -2.0F, -2.0F, -2.0F},
    {"3.5, a tie", 3.5F, 3.0F, 4.0F, 3.0F, 4.0F},
    {"0.3", 0.3F, 0.0F, 1.0F, 0.0F, 0.0F},
    {"-0.3: ceil and trunc keep the sign", -0.3F, -1.0F, -0.0F, -0.0F, -0.0F},
    {"0.5", 0.5F, 0.0F, 1.0F, 0.0F, 0.0F},
    {"-0.5", -0.5F, -1.0F, -0.0F, -0.0F, -0.0F},
    {"0.7", 0.7F, 0.0F, 1.0F, 0.0F, 1.0F},
    {"0.99999994, the last below 1", 0.99999994F, 0.0F, 1.0F, 0.0F, 1.0F},
    {"-0.99999994", -0.99999994F, -1.0F, -0.0F, -0.0F, -1.0F},
    {"smallest subnormal", 0x1p-149F, 0.0F, 1.0F, 0.0F, 0.0F},
    {"-smallest subnormal", -0x1p-149F, -1.0F, -0.0F, -0.0F, -0.0F},
    {"0", 0.0F, 0.0F, 0.0F, 0.0F, 0.0F},
    {"-0", -0.0F, -0.0F, -0.0F, -0.0F, -0.0F},
    {"1", 1.0F, 1.0F, 1.0F, 1.0F, 1.0F},
    {"-7", -7.0F, -7.0F, -7.0F, -7.0F, -7.0F},
    {"8388607.5, the last fraction", 8388607.5F, 8388607.0F, 8388608.0F, 8388607.0F, 8388608.0F},
    {"-8388606.5", -8388606.5F, -8388607.0F, -8388606.0F, -8388606.0F, -8388606.0F},
    {"2^23 + 1", 8388609.0F, 8388609.0F, 8388609.0F, 8388609.0F, 8388609.0F},
    {"largest float", 0x1.fffffep+127F, 0x1.fffffep+127F, 0x1.fffffep+127F, 0x1.fffffep+127F,
     0x1.fffffep+127F},
    {"+inf", inf<float>(), inf<float>(), inf<float>(), inf<float>(), inf<float>()},
    {"-inf", inf<float>(true), inf<float>(true), inf<float>(true), inf<float>(true),
     inf<float>(true)},
};

const DirectedCase<double> doubleDirectedCases[] = {
    {"1.234", 1.234, 1.0, 2.0, 1.0, 1.0},
    {"-1.234", -1.234, -2.0, -1.0, -1.0, -1.0},
    {"2.5, a tie", 2.5, 2.0, 3.0, 2.0, 2.0},
    {"-3.5, a tie", -3.5, -4.0, -3.0, -3.0, -4.0},
    {"-0.3: ceil and trunc keep the sign", -0.3, -1.0, -0.0, -0.0, -0.0},
    {"0.49999999999999994", 0.49999999999999994, 0.0, 1.0, 0.0, 0.0},
    {"-0.5", -0.5, -1.0, -0.0, -0.0, -0.0},
    {"0.9999999999999999, the last below 1", 0.9999999999999999, 0.0, 1.0, 0.0, 1.0},
    {"-1e-310, a subnormal", -1e-310, -1.0, -0.0, -0.0, -0.0},
    {"smallest subnormal", 0x1p-1074, 0.0, 1.0, 0.0, 0.0},
    {"0", 0.0, 0.0, 0.0, 0.0, 0.0},
    {"-0", -0.0, -0.0, -0.0, -0.0, -0.0},
    {"-1000", -1000.0, -1000.0, -1000.0, -1000.0, -1000.0},
    {"2^52 - 0.5, the last fraction", 4503599627370495.5, 4503599627370495.0, 4503599627370496.0,
     4503599627370495.0, 4503599627370496.0},
    {"-(2^52 - 1.5)", -4503599627370494.5, -4503599627370495.0, -4503599627370494.0,
     -4503599627370494.0, -4503599627370494.0},
    {"2^52 + 1", 4503599627370497.0, 4503599627370497.0, 4503599627370497.0, 4503599627370497.0,
     4503599627370497.0},
    {"1e300", 1e300, 1e300, 1e300, 1e300, 1e300},
    {"+inf", inf<double>(), inf<double>(), inf<double>(), inf<double>(), inf<double>()},
    {"-inf", inf<double>(true), inf<double>(true), inf<double>(true), inf<double>(true),
     inf<double>(true)},
};

// MinGW's C library raises FE_INEXACT in floor and ceil, as ISO C allowed
// before C23: there its results are compared, not its flags.
#if defined(_WIN32)
constexpr bool libmFlagsAsIeee = false;
#else
constexpr bool libmFlagsAsIeee = true;
#endif

// The result in the mode's direction, the flags (only rint's FE_INEXACT where
// the result is not the argument) and errno, from ours and from the C library.
template <class T>
void expectDirected(const Roundings::Rounding<T> &r, const DirectedCase<T> &c, const Mode &m)
{
    const T want = c.in(r.in(m.mode));
    const int wantFlags = r.raisesInexact && bitsOf(want) != bitsOf(c.x) ? FE_INEXACT : 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(bitsOf(roundedBy(r, c.x)), bitsOf(want)) << r.name << ", " << m.name;
    EXPECT_EQ(std::fetestexcept(FloatBits::ieeeFlags), wantFlags) << r.name << ", " << m.name;
    if (r.libm != nullptr) {
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(bitsOf(r.libm(c.x)), bitsOf(want)) << "the C library's " << r.name;
        if (libmFlagsAsIeee) {
            EXPECT_EQ(std::fetestexcept(FloatBits::ieeeFlags), wantFlags)
                << "the C library's " << r.name;
        }
    }
    EXPECT_EQ(errno, 0) << r.name;
}

class Rounding : public FloatingPointEnvironment {};

TEST_F(Rounding, EachRoundsInItsDirectionWithItsFlags)
{
    const auto floats = Roundings::all<float>();
    const auto doubles = Roundings::all<double>();
    eachCaseInEachMode(floatDirectedCases, [&](const DirectedCase<float> &c, const Mode &m) {
        for (const auto &r : floats)
            expectDirected(r, c, m);
    });
    eachCaseInEachMode(doubleDirectedCases, [&](const DirectedCase<double> &c, const Mode &m) {
        for (const auto &r : doubles)
            expectDirected(r, c, m);
    });
}

} // namespace
