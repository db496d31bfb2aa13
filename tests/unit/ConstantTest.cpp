// SPDX-License-Identifier: BSL-1.0
// Every form in a constant expression: the edge cases checked by static_assert,
// and tables built at compile time over every exponent, compared bit for bit at
// run time with the instruction to nearest. Built at every language level from
// C++14 on (STDLIB_TEST_TABLE_SHIFT n builds tables 2^n times smaller: the same
// algorithm at another level).

#include "../FloatBits.h"
#include "../Roundings.h"

#include <Stdlib/Intrinsics>

#include <gtest/gtest.h>

#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace {

namespace SI = Stdlib::Intrinsics;
using FloatBits::bitsOf;
using FloatBits::fromBits;

using FloatBits::binary32;
using FloatBits::binary64;
using FloatBits::bits;

// Inputs and the instruction's results to nearest, as bit patterns.
template <class Bits> struct Case {
    Bits x;
    Bits sqrt;
    Bits round;
};

constexpr Case<std::uint32_t> floatCases[] = {
    {0x00000000U, 0x00000000U, 0x00000000U}, // +0
    {0x80000000U, 0x80000000U, 0x80000000U}, // -0 comes back as -0
    {0x40800000U, 0x40000000U, 0x40800000U}, // 4: 2, exactly
    {0x3F800000U, 0x3F800000U, 0x3F800000U}, // 1
    {0x40000000U, 0x3FB504F3U, 0x40000000U}, // 2: rounded up
    {0x3F9DF3B6U, 0x3F8E3083U, 0x3F800000U}, // 1.234
    {0x3F000000U, 0x3F3504F3U, 0x00000000U}, // 0.5: a tie, to even 0
    {0x3FC00000U, 0x3F9CC471U, 0x40000000U}, // 1.5: to even 2
    {0x40200000U, 0x3FCA62C2U, 0x40000000U}, // 2.5: to even 2, not 3
    {0x40600000U, 0x3FEF7751U, 0x40800000U}, // 3.5: 4
    {0x402CCCCDU, 0x3FD25352U, 0x40400000U}, // 2.7: 3
    {0x3F000001U, 0x3F3504F4U, 0x3F800000U}, // just above one half: 1
    {0x3EFFFFFFU, 0x3F3504F3U, 0x00000000U}, // just below one half: 0
    {0x00000001U, 0x1A3504F3U, 0x00000000U}, // the smallest subnormal
    {0x007FFFFFU, 0x1FFFFFFFU, 0x00000000U}, // the largest subnormal
    {0x00800000U, 0x20000000U, 0x00000000U}, // the smallest normal
    {0x3F800001U, 0x3F800000U, 0x3F800000U}, // 1 + ulp: the root's hard case, down
    {0x4B000001U, 0x453504F4U, 0x4B000001U}, // 2^23 + 1: integral already
    {0x4AFFFFFFU, 0x453504F3U, 0x4B000000U}, // 2^23 - 1/2: a tie, to even 2^23
    {0x7F7FFFFFU, 0x5F7FFFFFU, 0x7F7FFFFFU}, // the largest float
    {0x7F800000U, 0x7F800000U, 0x7F800000U}, // +inf
    {0x7FC00000U, 0x7FC00000U, 0x7FC00000U}, // the quiet NaN
    {0x7FD23456U, 0x7FD23456U, 0x7FD23456U}, // a quiet NaN keeps its payload
    {0xFFC00001U, 0xFFC00001U, 0xFFC00001U}, // and its sign
};

constexpr Case<std::uint64_t> doubleCases[] = {
    {0x0000000000000000U, 0x0000000000000000U, 0x0000000000000000U}, // +0
    {0x8000000000000000U, 0x8000000000000000U, 0x8000000000000000U}, // -0
    {0x4010000000000000U, 0x4000000000000000U, 0x4010000000000000U}, // 4: 2
    {0x4000000000000000U, 0x3FF6A09E667F3BCDU, 0x4000000000000000U}, // 2: rounded up
    {0x3FE0000000000000U, 0x3FE6A09E667F3BCDU, 0x0000000000000000U}, // 0.5: to even 0
    {0x4004000000000000U, 0x3FF94C583ADA5B53U, 0x4000000000000000U}, // 2.5: to even 2
    {0xC004000000000000U, 0x7FF8000000000000U, 0xC000000000000000U}, // -2.5: -2; sqrt not constant
    {0x400C000000000000U, 0x3FFDEEEA11683F49U, 0x4010000000000000U}, // 3.5: 4
    {0x0000000000000001U, 0x1E60000000000000U, 0x0000000000000000U}, // the smallest subnormal
    {0x000FFFFFFFFFFFFFU, 0x1FFFFFFFFFFFFFFFU, 0x0000000000000000U}, // the largest subnormal
    {0x3FF0000000000001U, 0x3FF0000000000000U, 0x3FF0000000000000U}, // 1 + ulp: down
    {0x432FFFFFFFFFFFFFU, 0x418FFFFFFFFFFFFFU, 0x4330000000000000U}, // 2^52 - 1/2: to even
    {0x4330000000000001U, 0x4190000000000000U, 0x4330000000000001U}, // 2^52 + 1: integral
    {0x7FEFFFFFFFFFFFFFU, 0x5FEFFFFFFFFFFFFFU, 0x7FEFFFFFFFFFFFFFU}, // the largest double
    {0x7FF0000000000000U, 0x7FF0000000000000U, 0x7FF0000000000000U}, // +inf
    {0x7FF8000000000000U, 0x7FF8000000000000U, 0x7FF8000000000000U}, // the quiet NaN
    {0x7FF8123456789ABCU, 0x7FF8123456789ABCU, 0x7FF8123456789ABCU}, // its payload
    {0xFFF8000000000001U, 0xFFF8000000000001U, 0xFFF8000000000001U}, // and its sign
};

constexpr std::uint32_t constantSqrtBits(std::uint32_t x)
{
    return bits(SI::sqrt(binary32(x)));
}
constexpr std::uint32_t constantRoundBits(std::uint32_t x)
{
    return bits(SI::round(binary32(x)));
}
constexpr std::uint64_t constantSqrtBits(std::uint64_t x)
{
    return bits(SI::sqrt(binary64(x)));
}
constexpr std::uint64_t constantRoundBits(std::uint64_t x)
{
    return bits(SI::round(binary64(x)));
}

// sqrt of a number below zero is not a constant expression.
template <class Bits> constexpr bool belowZero(Bits x)
{
    using F = Stdlib::Intrinsics::detail::Fields<
        typename std::conditional<sizeof(Bits) == 4, float, double>::type>;
    return (x & F::sign) != 0 && (x & ~F::sign) != 0 && (x & ~F::sign) <= F::infinity;
}

// The index of the first case whose constant result differs, or -1.
template <class Bits, std::size_t n> constexpr int firstDifference(const Case<Bits> (&cases)[n])
{
    for (std::size_t i = 0; i < n; ++i) {
        if ((!belowZero(cases[i].x) && constantSqrtBits(cases[i].x) != cases[i].sqrt) ||
            constantRoundBits(cases[i].x) != cases[i].round)
            return static_cast<int>(i);
    }
    return -1;
}

static_assert(firstDifference(floatCases) == -1, "a float case differs in a constant expression");
static_assert(firstDifference(doubleCases) == -1, "a double case differs in a constant expression");

// The conversions in a constant expression: lrint and llrint to nearest, ties
// to even; lround and llround ties away; roundeven is round.
template <class T> struct ConversionCase {
    T x;
    long long rint;
    long long round;
};
constexpr ConversionCase<float> floatConversions[] = {
    {0.0F, 0, 0},
    {-0.0F, 0, 0},
    {0.5F, 0, 1},
    {-0.5F, 0, -1},
    {1.5F, 2, 2},
    {2.5F, 2, 3},
    {-2.5F, -2, -3},
    {0.49999997F, 0, 0},
    {1e-45F, 0, 0},
    {8388607.5F, 8388608, 8388608},
    {-2147483648.0F, -2147483648LL, -2147483648LL},
    {9223371487098961920.0F, 9223371487098961920LL, 9223371487098961920LL},
};
constexpr ConversionCase<double> doubleConversions[] = {
    {0.5, 0, 1},
    {-3.5, -4, -4},
    {0.49999999999999994, 0, 0},
    {4503599627370495.5, 4503599627370496LL, 4503599627370496LL},
    {-2147483648.5, -2147483648LL, -2147483649LL},
    {-9223372036854775808.0, -9223372036854775807LL - 1, -9223372036854775807LL - 1},
    {9223372036854774784.0, 9223372036854774784LL, 9223372036854774784LL},
};
template <class T, std::size_t n>
constexpr int firstConversionDifference(const ConversionCase<T> (&cases)[n])
{
    namespace SI = Stdlib::Intrinsics;
    for (std::size_t i = 0; i < n; ++i) {
        const T x = cases[i].x;
        const bool inLong = cases[i].rint >= std::numeric_limits<long>::min() &&
                            cases[i].rint <= std::numeric_limits<long>::max() &&
                            cases[i].round >= std::numeric_limits<long>::min() &&
                            cases[i].round <= std::numeric_limits<long>::max();
        if (SI::llrint(x) != cases[i].rint || SI::llround(x) != cases[i].round ||
            (inLong && (SI::lrint(x) != cases[i].rint || SI::lround(x) != cases[i].round)) ||
            __builtin_bit_cast(typename Stdlib::Intrinsics::detail::Format<T>::Bits,
                               SI::roundeven(x)) !=
                __builtin_bit_cast(typename Stdlib::Intrinsics::detail::Format<T>::Bits,
                                   SI::round(x)))
            return static_cast<int>(i);
    }
    return -1;
}
static_assert(firstConversionDifference(floatConversions) == -1,
              "a float conversion differs in a constant expression");
static_assert(firstConversionDifference(doubleConversions) == -1,
              "a double conversion differs in a constant expression");

// floor, ceil and trunc; nearbyint and rint give round's result there, to nearest.
template <class Bits> struct DirectedCase {
    Bits x;
    Bits floor;
    Bits ceil;
    Bits trunc;
};

constexpr DirectedCase<std::uint32_t> floatDirectedCases[] = {
    {0x00000000U, 0x00000000U, 0x00000000U, 0x00000000U}, // +0
    {0x80000000U, 0x80000000U, 0x80000000U, 0x80000000U}, // -0
    {0x3F9DF3B6U, 0x3F800000U, 0x40000000U, 0x3F800000U}, // 1.234: 1, 2, 1
    {0xBF9DF3B6U, 0xC0000000U, 0xBF800000U, 0xBF800000U}, // -1.234: -2, -1, -1
    {0x40200000U, 0x40000000U, 0x40400000U, 0x40000000U}, // 2.5: 2, 3, 2
    {0xBE99999AU, 0xBF800000U, 0x80000000U, 0x80000000U}, // -0.3: -1, -0, -0
    {0x3E99999AU, 0x00000000U, 0x3F800000U, 0x00000000U}, // 0.3: 0, 1, 0
    {0x00000001U, 0x00000000U, 0x3F800000U, 0x00000000U}, // the smallest subnormal: 0, 1, 0
    {0x80000001U, 0xBF800000U, 0x80000000U, 0x80000000U}, // its negative: -1, -0, -0
    {0x3F7FFFFFU, 0x00000000U, 0x3F800000U, 0x00000000U}, // the last below 1
    {0x4AFFFFFFU, 0x4AFFFFFEU, 0x4B000000U, 0x4AFFFFFEU}, // 2^23 - 1/2: the carry into 2^23
    {0xCAFFFFFFU, 0xCB000000U, 0xCAFFFFFEU, 0xCAFFFFFEU}, // -(2^23 - 1/2)
    {0x4B000001U, 0x4B000001U, 0x4B000001U, 0x4B000001U}, // 2^23 + 1: integral
    {0xFF800000U, 0xFF800000U, 0xFF800000U, 0xFF800000U}, // -inf
    {0xFFC00001U, 0xFFC00001U, 0xFFC00001U, 0xFFC00001U}, // a quiet NaN keeps sign and payload
};

constexpr DirectedCase<std::uint64_t> doubleDirectedCases[] = {
    {0x8000000000000000U, 0x8000000000000000U, 0x8000000000000000U, 0x8000000000000000U}, // -0
    {0x3FF3BE76C8B43958U, 0x3FF0000000000000U, 0x4000000000000000U, 0x3FF0000000000000U}, // 1.234
    {0xC004000000000000U, 0xC008000000000000U, 0xC000000000000000U, 0xC000000000000000U}, // -2.5
    {0xBFD3333333333333U, 0xBFF0000000000000U, 0x8000000000000000U, 0x8000000000000000U}, // -0.3
    {0x0000000000000001U, 0x0000000000000000U, 0x3FF0000000000000U, 0x0000000000000000U}, // 2^-1074
    {0x432FFFFFFFFFFFFFU, 0x432FFFFFFFFFFFFEU, 0x4330000000000000U,
     0x432FFFFFFFFFFFFEU}, // 2^52 - 1/2
    {0xC32FFFFFFFFFFFFFU, 0xC330000000000000U, 0xC32FFFFFFFFFFFFEU, 0xC32FFFFFFFFFFFFEU},
    {0x7FEFFFFFFFFFFFFFU, 0x7FEFFFFFFFFFFFFFU, 0x7FEFFFFFFFFFFFFFU, 0x7FEFFFFFFFFFFFFFU}, // largest
    {0x7FF8123456789ABCU, 0x7FF8123456789ABCU, 0x7FF8123456789ABCU, 0x7FF8123456789ABCU}, // NaN
};

template <class Float, class Bits> constexpr bool directedAsTyped(const DirectedCase<Bits> &c)
{
    return bits(SI::floor(__builtin_bit_cast(Float, c.x))) == c.floor &&
           bits(SI::ceil(__builtin_bit_cast(Float, c.x))) == c.ceil &&
           bits(SI::trunc(__builtin_bit_cast(Float, c.x))) == c.trunc;
}

// The index of the first case whose constant results differ, or -1.
template <class Float, class Bits, std::size_t n>
constexpr int firstDirectedDifference(const DirectedCase<Bits> (&cases)[n])
{
    for (std::size_t i = 0; i < n; ++i)
        if (!directedAsTyped<Float>(cases[i]))
            return static_cast<int>(i);
    return -1;
}

// The index of the first case where nearbyint or rint differs from round.
template <class Float, class Bits, std::size_t n>
constexpr int firstNearestDifference(const Case<Bits> (&cases)[n])
{
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = __builtin_bit_cast(Float, cases[i].x);
        if (bits(SI::nearbyint(x)) != cases[i].round || bits(SI::rint(x)) != cases[i].round)
            return static_cast<int>(i);
    }
    return -1;
}

static_assert(firstDirectedDifference<float>(floatDirectedCases) == -1,
              "a float floor, ceil or trunc differs in a constant expression");
static_assert(firstDirectedDifference<double>(doubleDirectedCases) == -1,
              "a double floor, ceil or trunc differs in a constant expression");
static_assert(firstNearestDifference<float>(floatCases) == -1,
              "a float nearbyint or rint is not the result to nearest");
static_assert(firstNearestDifference<double>(doubleCases) == -1,
              "a double nearbyint or rint is not the result to nearest");
static_assert(SI::floor(7) == 7.0 && SI::ceil(-3L) == -3.0 && SI::trunc(2U) == 2.0 &&
                  SI::nearbyint(5) == 5.0 && SI::rint(true) == 1.0,
              "the roundings of an integer");

// Negative arguments to round, and the integral forms, which take the double one.
static_assert(bits(SI::round(-2.5F)) == 0xC0000000U, "round(-2.5F) is -2");
static_assert(bits(SI::round(-0.4F)) == 0x80000000U, "round(-0.4F) is -0");
static_assert(bits(SI::round(-1e30F)) == bits(-1e30F), "round(-1e30F) is unchanged");
static_assert(bits(SI::round(-__builtin_inff())) == 0xFF800000U, "round(-inf) is -inf");
static_assert(SI::sqrt(2) == SI::sqrt(2.0) && SI::sqrt(144U) == 12.0, "sqrt of an integer");
static_assert(SI::round(7) == 7.0 && SI::round(-3L) == -3.0, "round of an integer");

// A namespace-scope variable initialised from ours is constant-initialised.
const float rootOfTwo = SI::sqrt(2.0F);
#if __cplusplus >= 202002L
constinit double rootOfThree = SI::sqrt(3.0);
#endif

// A table of constant results: n inputs spread over every exponent, each with a
// fraction from a fixed sequence (0, 1 and all ones among them); at the top
// exponent only +inf and quiet NaNs, which are constant.
template <class Float, std::size_t n> struct Table {
    using Bits = typename Stdlib::Intrinsics::detail::Format<Float>::Bits;
    Bits x[n]{};
    Bits sqrt[n]{};
    // Each rounding of x and of -x, in the order of Roundings::all.
    Bits rounded[6][n]{};
    Bits roundedNegative[6][n]{};
};

template <class Float> constexpr Float roundingOf(int which, Float x)
{
    return which == 0   ? SI::round(x)
           : which == 1 ? SI::floor(x)
           : which == 2 ? SI::ceil(x)
           : which == 3 ? SI::trunc(x)
           : which == 4 ? SI::nearbyint(x)
                        : SI::rint(x);
}

template <class Float, std::size_t n, int part, int parts> constexpr Table<Float, n> makeTable()
{
    using F = Stdlib::Intrinsics::detail::Fields<Float>;
    using Bits = typename F::Bits;
    constexpr std::size_t exponents = static_cast<std::size_t>(F::infinity >> F::fraction) + 1;
    Table<Float, n> t;
    std::uint64_t sequence = 0x9E3779B97F4A7C15U * (part + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(part) * n + i;
        const Bits exponent = static_cast<Bits>(k * exponents / (n * parts));
        sequence = sequence * 6364136223846793005U + 1442695040888963407U;
        Bits fraction = k % 4 == 0 ? 0 : k % 4 == 1 ? 1 : static_cast<Bits>(sequence >> 11);
        fraction &= F::hidden - 1;
        if (k % 8 == 3)
            fraction = F::hidden - 1;
        if (exponent == exponents - 1 && fraction != 0)
            fraction |= F::quiet;
        t.x[i] = static_cast<Bits>(exponent << F::fraction | fraction);
        t.sqrt[i] = bits(SI::sqrt(__builtin_bit_cast(Float, t.x[i])));
        for (int r = 0; r < 6; ++r) {
            t.rounded[r][i] = bits(roundingOf(r, __builtin_bit_cast(Float, t.x[i])));
            t.roundedNegative[r][i] =
                bits(roundingOf(r, __builtin_bit_cast(Float, static_cast<Bits>(t.x[i] | F::sign))));
        }
    }
    return t;
}

// Each table stays within clang's default limit of constexpr evaluation steps.
#ifndef STDLIB_TEST_TABLE_SHIFT
#define STDLIB_TEST_TABLE_SHIFT 0
#endif
constexpr std::size_t tableSize = std::size_t{1024} >> STDLIB_TEST_TABLE_SHIFT;
constexpr auto floatTable0 = makeTable<float, tableSize, 0, 2>();
constexpr auto floatTable1 = makeTable<float, tableSize, 1, 2>();
constexpr auto doubleTable0 = makeTable<double, tableSize, 0, 4>();
constexpr auto doubleTable1 = makeTable<double, tableSize, 1, 4>();
constexpr auto doubleTable2 = makeTable<double, tableSize, 2, 4>();
constexpr auto doubleTable3 = makeTable<double, tableSize, 3, 4>();

template <class Float> Float opaque(Float x)
{
    volatile Float v = x;
    return v;
}

template <class Float, std::size_t n> void expectInstruction(const Table<Float, n> &t)
{
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    const auto roundings = Roundings::all<Float>();
    for (std::size_t i = 0; i < n; ++i) {
        const Float x = opaque(fromBits(t.x[i]));
        const Float minus = opaque(-x);
        EXPECT_EQ(t.sqrt[i], bitsOf(SI::sqrt(x))) << std::hex << "sqrt of 0x" << t.x[i];
        for (std::size_t r = 0; r < roundings.size(); ++r) {
            EXPECT_EQ(t.rounded[r][i], bitsOf(roundings[r].ours(x)))
                << std::hex << roundings[r].name << " of 0x" << t.x[i];
            EXPECT_EQ(t.roundedNegative[r][i], bitsOf(roundings[r].ours(minus)))
                << std::hex << roundings[r].name << " of -0x" << t.x[i];
        }
    }
}

TEST(Constant, TablesBuiltAtCompileTimeAreTheInstructionsResults)
{
    expectInstruction(floatTable0);
    expectInstruction(floatTable1);
    expectInstruction(doubleTable0);
    expectInstruction(doubleTable1);
    expectInstruction(doubleTable2);
    expectInstruction(doubleTable3);
}

template <class Bits, std::size_t n> void expectCases(const Case<Bits> (&cases)[n])
{
    for (const Case<Bits> &c : cases) {
        const auto x = opaque(fromBits(c.x));
        if (!belowZero(c.x)) {
            EXPECT_EQ(c.sqrt, bitsOf(SI::sqrt(x))) << std::hex << "sqrt of 0x" << c.x;
        }
        EXPECT_EQ(c.round, bitsOf(SI::round(x))) << std::hex << "round of 0x" << c.x;
    }
}

template <class Bits, std::size_t n> void expectDirectedCases(const DirectedCase<Bits> (&cases)[n])
{
    for (const DirectedCase<Bits> &c : cases) {
        const auto x = opaque(fromBits(c.x));
        EXPECT_EQ(c.floor, bitsOf(SI::floor(x))) << std::hex << "floor of 0x" << c.x;
        EXPECT_EQ(c.ceil, bitsOf(SI::ceil(x))) << std::hex << "ceil of 0x" << c.x;
        EXPECT_EQ(c.trunc, bitsOf(SI::trunc(x))) << std::hex << "trunc of 0x" << c.x;
    }
}

TEST(Constant, EdgeCasesAreTheInstructionsResults)
{
    expectCases(floatCases);
    expectCases(doubleCases);
    expectDirectedCases(floatDirectedCases);
    expectDirectedCases(doubleDirectedCases);
}

TEST(Constant, NamespaceScopeInitialisersHoldTheConstant)
{
    EXPECT_EQ(bitsOf(rootOfTwo), bitsOf(SI::sqrt(opaque(2.0F))));
#if __cplusplus >= 202002L
    EXPECT_EQ(bitsOf(rootOfThree), bitsOf(SI::sqrt(opaque(3.0))));
#endif
}

// At run time the constant algorithm gives what the instruction gives where the
// call is not a constant expression too: the default NaN, a quieted NaN.
TEST(Constant, InvalidArgumentsGiveTheInstructionsNaN)
{
    namespace D = Stdlib::Intrinsics::detail;
    EXPECT_EQ(FloatBits::defaultNanFloat, bitsOf(D::constantSqrt(opaque(-1.0F))));
    EXPECT_EQ(FloatBits::defaultNanFloat, bitsOf(D::constantSqrt(opaque(-__builtin_inff()))));
    EXPECT_EQ(FloatBits::defaultNanDouble, bitsOf(D::constantSqrt(opaque(-1e-310))));
    EXPECT_EQ(0x7FC00001U, bitsOf(D::constantSqrt(fromBits(std::uint32_t{0x7F800001U}))));
    EXPECT_EQ(0xFFF8000000000002U, bitsOf(D::constantRounding<D::Rounding::down>(
                                       fromBits(std::uint64_t{0xFFF0000000000002U}))));
    EXPECT_EQ(bitsOf(SI::sqrt(opaque(-1.0F))), FloatBits::defaultNanFloat);
}

} // namespace
