// SPDX-License-Identifier: BSL-1.0
// The four conversions to an integer, float and double, in every rounding
// mode: a table of the mathematical results, against ours, the reference on
// the integer bits and (where it is the reference) the C library, with the five
// IEEE flags and errno.

#include "../Conversions.h"
#include "../FloatBits.h"

#include <Stdlib/Intrinsics>

#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cstdint>
#include <limits>
#include <ostream>

namespace {

using namespace FloatBits;

// One argument and its integral value in each direction: lrint's in the four
// modes, lround's halfway away from zero. Values beyond the integer's width are
// invalid there; an infinity or a NaN is invalid everywhere.
template <class T> struct Case {
    const char *what;
    // The argument is kept as a pattern as wide as T, so that -0, the sign of a NaN and its
    // payload are exactly those written in the table.
    typename std::conditional<sizeof(T) == 4, std::uint32_t, std::uint64_t>::type bits;
    // A double is enough for each result, because expected() only needs the exact value where it
    // fits the integer. Beyond that any number past the limit will do: the largest float and the
    // largest double are both entered as 1e300.
    double nearest, downward, upward, towardZero, away;
    bool special; // an infinity or a NaN

    // A conversion that does not follow the mode gets the halfway-away value whatever the mode is:
    // 2.5 gives 3 even for FE_DOWNWARD, where one that follows it gives 2. FE_TONEAREST has no
    // test of its own and falls through to nearest.
    [[nodiscard]] double in(int mode, bool followsMode) const
    {
        if (!followsMode)
            return away;
        return mode == FE_DOWNWARD     ? downward
               : mode == FE_UPWARD     ? upward
               : mode == FE_TOWARDZERO ? towardZero
                                       : nearest;
    }
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a Case, and shows the
// row's label instead of the raw bytes.
template <class T> void PrintTo(const Case<T> &c, std::ostream *os)
{
    *os << c.what;
}

// Both powers of two are exact in a double, while 2^63 - 1 is not, so the range is tested as v >=
// limit rather than against the largest integer.
constexpr double p31 = 2147483648.0;
constexpr double p63 = 9223372036854775808.0;

// The columns after the bits are nearest, downward, upward, towardZero and away. The row just
// below one half catches an implementation that adds 0.5 and truncates: the float sum rounds to 1,
// but the answer is 0. Rows marked special hold zeros that never become an expected value.
const Case<float> floatCases[] = {
    {"0", 0x00000000U, 0, 0, 0, 0, 0, false},
    {"-0", 0x80000000U, 0, 0, 0, 0, 0, false},
    {"0.5", 0x3F000000U, 0, 0, 1, 0, 1, false},
    {"-0.5", 0xBF000000U, 0, -1, 0, 0, -1, false},
    {"0.49999997 (below one half)", 0x3EFFFFFFU, 0, 0, 1, 0, 0, false},
    {"1.5", 0x3FC00000U, 2, 1, 2, 1, 2, false},
    {"2.5", 0x40200000U, 2, 2, 3, 2, 3, false},
    {"-2.5", 0xC0200000U, -2, -3, -2, -2, -3, false},
    {"-3.75", 0xC0700000U, -4, -4, -3, -3, -4, false},
    {"smallest subnormal", 0x00000001U, 0, 0, 1, 0, 0, false},
    {"-smallest subnormal", 0x80000001U, 0, -1, 0, 0, 0, false},
    {"2^23 - 0.5", 0x4AFFFFFFU, 8388608, 8388607, 8388608, 8388607, 8388608, false},
    {"2^23 + 1", 0x4B000001U, 8388609, 8388609, 8388609, 8388609, 8388609, false},
    {"largest float below 2^31", 0x4EFFFFFFU, 2147483520, 2147483520, 2147483520, 2147483520,
     2147483520, false},
    {"2^31", 0x4F000000U, p31, p31, p31, p31, p31, false},
    {"-2^31", 0xCF000000U, -p31, -p31, -p31, -p31, -p31, false},
    {"-(2^31 + 256)", 0xCF000001U, -2147483904.0, -2147483904.0, -2147483904.0, -2147483904.0,
     -2147483904.0, false},
    {"largest float below 2^63", 0x5EFFFFFFU, 9223371487098961920.0, 9223371487098961920.0,
     9223371487098961920.0, 9223371487098961920.0, 9223371487098961920.0, false},
    {"2^63", 0x5F000000U, p63, p63, p63, p63, p63, false},
    {"-2^63", 0xDF000000U, -p63, -p63, -p63, -p63, -p63, false},
    {"-2^64", 0xDF800000U, -2 * p63, -2 * p63, -2 * p63, -2 * p63, -2 * p63, false},
    {"largest float", 0x7F7FFFFFU, 1e300, 1e300, 1e300, 1e300, 1e300, false},
    {"+inf", 0x7F800000U, 0, 0, 0, 0, 0, true},
    {"-inf", 0xFF800000U, 0, 0, 0, 0, 0, true},
    {"quiet NaN", 0x7FC00000U, 0, 0, 0, 0, 0, true},
    {"-quiet NaN", 0xFFC00001U, 0, 0, 0, 0, 0, true},
    {"signalling NaN", 0x7FA00000U, 0, 0, 0, 0, 0, true},
};

// Around 2^31 a double still has fraction bits, so the mode can decide whether a 32-bit result
// exists. 2^31 - 0.75 is 2147483647 to nearest, which fits, but 2^31 upward, which does not; at 64
// bits both are valid and inexact.
const Case<double> doubleCases[] = {
    {"0", 0x0U, 0, 0, 0, 0, 0, false},
    {"-0", 0x8000000000000000U, 0, 0, 0, 0, 0, false},
    {"0.5", 0x3FE0000000000000U, 0, 0, 1, 0, 1, false},
    {"-0.5", 0xBFE0000000000000U, 0, -1, 0, 0, -1, false},
    {"0.49999999999999994 (below one half)", 0x3FDFFFFFFFFFFFFFU, 0, 0, 1, 0, 0, false},
    {"2.5", 0x4004000000000000U, 2, 2, 3, 2, 3, false},
    {"-2.5", 0xC004000000000000U, -2, -3, -2, -2, -3, false},
    {"3.5", 0x400C000000000000U, 4, 3, 4, 3, 4, false},
    {"smallest subnormal", 0x1U, 0, 0, 1, 0, 0, false},
    {"-smallest subnormal", 0x8000000000000001U, 0, -1, 0, 0, 0, false},
    {"2^52 - 0.5", 0x432FFFFFFFFFFFFFU, 4503599627370496.0, 4503599627370495.0, 4503599627370496.0,
     4503599627370495.0, 4503599627370496.0, false},
    {"2^31 - 1", 0x41DFFFFFFFC00000U, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647,
     false},
    {"2^31 - 0.5", 0x41DFFFFFFFE00000U, p31, 2147483647, p31, 2147483647, p31, false},
    {"2^31 - 0.75", 0x41DFFFFFFFD00000U, 2147483647, 2147483647, p31, 2147483647, 2147483647,
     false},
    {"2^31", 0x41E0000000000000U, p31, p31, p31, p31, p31, false},
    {"-2^31", 0xC1E0000000000000U, -p31, -p31, -p31, -p31, -p31, false},
    {"-2^31 - 0.5", 0xC1E0000000100000U, -p31, -p31 - 1, -p31, -p31, -p31 - 1, false},
    {"-2^31 - 0.25", 0xC1E0000000080000U, -p31, -p31 - 1, -p31, -p31, -p31, false},
    {"largest double below 2^63", 0x43DFFFFFFFFFFFFFU, 9223372036854774784.0, 9223372036854774784.0,
     9223372036854774784.0, 9223372036854774784.0, 9223372036854774784.0, false},
    {"2^63", 0x43E0000000000000U, p63, p63, p63, p63, p63, false},
    {"-2^63", 0xC3E0000000000000U, -p63, -p63, -p63, -p63, -p63, false},
    {"-(2^63 + 2048)", 0xC3E0000000000001U, -p63 - 2048, -p63 - 2048, -p63 - 2048, -p63 - 2048,
     -p63 - 2048, false},
    {"largest double", 0x7FEFFFFFFFFFFFFFU, 1e300, 1e300, 1e300, 1e300, 1e300, false},
    {"+inf", 0x7FF0000000000000U, 0, 0, 0, 0, 0, true},
    {"-inf", 0xFFF0000000000000U, 0, 0, 0, 0, 0, true},
    {"quiet NaN", 0x7FF8000000000000U, 0, 0, 0, 0, 0, true},
    {"-quiet NaN with a payload", 0xFFF8000000000123U, 0, 0, 0, 0, 0, true},
    {"signalling NaN", 0x7FF4000000000000U, 0, 0, 0, 0, 0, true},
};

// Left undefined on purpose of selection by type: a floating type without a specialisation, and so
// without a table, fails to compile.
template <class T> struct Cases;
template <> struct Cases<float> {
    static const Case<float> *begin() { return std::begin(floatCases); }
    static const Case<float> *end() { return std::end(floatCases); }
};
template <> struct Cases<double> {
    static const Case<double> *begin() { return std::begin(doubleCases); }
    static const Case<double> *end() { return std::end(doubleCases); }
};

template <class T> class ToInteger : public testing::Test {
protected:
    // The whole environment is saved, since call() changes both the rounding mode and the
    // exception flags.
    void SetUp() override { ASSERT_EQ(std::fegetenv(&saved_), 0); }
    void TearDown() override { std::fesetenv(&saved_); }

    // One call in a mode, its argument through a volatile so that it is not
    // folded as if the mode were to nearest.
    static Conversions::Result call(std::int64_t (*f)(T), T x, int mode)
    {
        // The volatile read happens in the call expression itself, after the mode is set and the
        // flags are cleared.
        static volatile T input;
        input = x;
        std::fesetround(mode);
        // Cleared after the mode is set and right before the call, so that a flag seen afterwards
        // comes from the conversion and not from earlier arithmetic.
        std::feclearexcept(FE_ALL_EXCEPT);
        errno = 0;
        const std::int64_t value = f(input);
        // Flags and errno are copied before anything else runs, as the expectations below could
        // disturb either.
        const int flags = std::fetestexcept(ieeeFlags);
        const int error = errno;
        // Back to nearest before the checks, so that GoogleTest and the caller's next expected()
        // do not run in a directed mode.
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(flags & ~(FE_INVALID | FE_INEXACT), 0) << "another flag than invalid, inexact";
        EXPECT_EQ(error, 0) << "errno set";
        return {value, (flags & FE_INVALID) != 0, (flags & FE_INEXACT) != 0};
    }

private:
    std::fenv_t saved_{};
};
using FloatTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(ToInteger, FloatTypes, FloatTypeName);

// The table's value as the target gives it: exact where the width holds it,
// else the invalid value with FE_INVALID; FE_INEXACT where it differs from x.
template <class T>
Conversions::Result expected(const Case<T> &c, const Conversions::Conversion<T> &f, int mode)
{
    const T x = fromBits(c.bits);
    const double v = c.in(mode, f.followsMode);
    const double limit = f.width == 64 ? p63 : p31;
    // The sign comes from the top bit because comparing with zero would say nothing about a NaN.
    const bool negative = (c.bits >> (sizeof(T) * 8 - 1)) != 0;
    // The rounded value is tested, not x, and the lower bound is inclusive. For 32 bits, -2^31 -
    // 0.25 is valid toward zero, giving -2^31, but invalid downward, giving -2^31 - 1. An invalid
    // result expects no FE_INEXACT.
    if (c.special || v >= limit || v < -limit)
        return {Conversions::invalidValue(isNan(c.bits), negative, f.width), true, false};
    // The range check above must come first: casting a double outside the range of std::int64_t is
    // undefined. For 2.5 to nearest v is 2, which differs from x, so inexact is expected if the
    // conversion raises it.
    return {static_cast<std::int64_t>(v), false, f.raisesInexact() && v != static_cast<double>(x)};
}

TYPED_TEST(ToInteger, GivesTheTablesResultsAndFlagsInEveryMode)
{
    using T = TypeParam;
    for (std::size_t i = 0; i < Conversions::count; ++i) {
        const Conversions::Conversion<T> f = Conversions::at<T>(i);
        for (const Mode &m : modes) {
            for (const Case<T> *c = Cases<T>::begin(); c != Cases<T>::end(); ++c) {
                const Conversions::Result want = expected(*c, f, m.mode);
                EXPECT_EQ(this->call(f.ours, fromBits(c->bits), m.mode), want)
                    << f.name << "(" << c->what << "), " << m.name;
                // The reference receives the mode as an argument and works from the bits, so it
                // does not go through call().
                EXPECT_EQ(f.reference(c->bits, m.mode), want)
                    << "the reference's " << f.name << "(" << c->what << "), " << m.name;
                // A null pointer means there is no C library function to compare for this
                // conversion.
                if (f.libm != nullptr) {
                    EXPECT_EQ(this->call(f.libm, fromBits(c->bits), m.mode), want)
                        << "the C library's " << f.name << "(" << c->what << "), " << m.name;
                }
            }
        }
    }
}

// The constant algorithm, run as a function, gives the to-nearest results and
// the target's invalid value.
TYPED_TEST(ToInteger, ConstantAlgorithmGivesTheResultsToNearest)
{
    using T = TypeParam;
    for (std::size_t i = 0; i < Conversions::count; ++i) {
        const Conversions::Conversion<T> f = Conversions::at<T>(i);
        // Only the value is compared, not the flags. FE_TONEAREST matters just for the conversions
        // that follow the mode; the others still expect halfway cases away from zero.
        for (const Case<T> *c = Cases<T>::begin(); c != Cases<T>::end(); ++c)
            EXPECT_EQ(f.constant(fromBits(c->bits)), expected(*c, f, FE_TONEAREST).value)
                << f.name << "(" << c->what << ")";
    }
}

// An integral argument converts to double first, as the standard library does:
// 2^53 + 1 as a double is 2^53, and the long of it too.
TEST(ConversionArguments, AnIntegralArgumentIsConvertedToDouble)
{
    namespace SI = Stdlib::Intrinsics;
    // 2^53 + 1 lies halfway between the doubles 2^53 and 2^53 + 2 and goes to the even one, 2^53.
    // An overload that kept the integer would return 2^53 + 1 and fail here. The volatile keeps
    // the conversion at run time.
    static volatile long long big = (1LL << 53) + 1;
    EXPECT_EQ(SI::llrint(big), 1LL << 53);
    EXPECT_EQ(SI::llround(big), 1LL << 53);
    static volatile int three = 3;
    EXPECT_EQ(SI::lrint(three), 3L);
    EXPECT_EQ(SI::lround(three), 3L);
    // The types are checked separately because EXPECT_EQ compares values after the usual
    // promotions and would accept a result of the wrong integer type.
    static_assert(std::is_same<decltype(SI::lrint(1)), long>::value, "lrint(int) is long");
    static_assert(std::is_same<decltype(SI::llround(1U)), long long>::value,
                  "llround(unsigned) is long long");
    static_assert(std::is_same<decltype(SI::lround(1.0F)), long>::value, "lround(float) is long");
    static_assert(std::is_same<decltype(SI::roundeven(1)), double>::value,
                  "roundeven(int) is double");
}

} // namespace
