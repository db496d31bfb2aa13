// SPDX-License-Identifier: BSL-1.0
// fma bit for bit, flags included, in each rounding mode, on the cases that tell
// a fused result from any other: the product's rounding error, results halfway
// after the product and not after the sum, exact cancellations and the sign of
// zero, results on both sides of the tininess boundary, overflow by mode, and
// infinities and NaNs. Then the argument types, and the array forms against the
// scalar calls, in place over each input, with the flags of the scalar calls.

#include "../FloatBits.h"

#include <Stdlib/Intrinsics>

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

namespace SI = Stdlib::Intrinsics;
using namespace FloatBits;

// Each argument passes through a volatile so that nothing is folded, as bits,
// which -ffast-math cannot take for +0 where they are -0; the flags are read
// right after the call.
template <class T> using BitsOf = decltype(bitsOf(T{}));
template <class T> struct Outcome {
    T value;
    int flags;
};
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a, b and c as fma's
template <class T> Outcome<T> call(BitsOf<T> a, BitsOf<T> b, BitsOf<T> c, int mode)
{
    static volatile BitsOf<T> x;
    static volatile BitsOf<T> y;
    static volatile BitsOf<T> z;
    x = a;
    y = b;
    z = c;
    std::fesetround(mode);
    std::feclearexcept(FE_ALL_EXCEPT);
    // Loaded after the calls, and the result made before the flags are read.
    T result = SI::fma(fromBits(static_cast<BitsOf<T>>(x)), fromBits(static_cast<BitsOf<T>>(y)),
                       fromBits(static_cast<BitsOf<T>>(z)));
#if defined(__x86_64__)
    __asm__ __volatile__("" : "+x"(result));
#else
    __asm__ __volatile__("" : "+w"(result));
#endif
    const int flags = std::fetestexcept(ieeeFlags);
    std::fesetround(FE_TONEAREST);
    return {result, flags};
}
template <class T> Outcome<T> call(T a, T b, T c, int mode)
{
    return call<T>(bitsOf(a), bitsOf(b), bitsOf(c), mode);
}

constexpr int I = FE_INEXACT;
constexpr int U = FE_UNDERFLOW;
constexpr int O = FE_OVERFLOW;
constexpr int V = FE_INVALID;

// The results in the order of FloatBits::modes: to nearest, downward, upward,
// toward zero; NaN where any quiet NaN will do.
template <class T> struct Value {
    BitsOf<T> bits;
    template <class From> Value(From x) : bits(bitsOf(static_cast<T>(x))) {} // NOLINT: implicit
    explicit Value(BitsOf<T> b, int /*bits*/) : bits(b) {}
};
template <class T> struct Case {
    const char *what;
    Value<T> a;
    Value<T> b;
    Value<T> c;
    Value<T> want[4];
    int flags[4];
};

template <class T> class Fma : public testing::Test {
};
using Formats = testing::Types<float, double>;
TYPED_TEST_SUITE(Fma, Formats, FloatTypeName);

// The bits of infinity and of the quiet NaN: under -ffast-math a float is
// taken to be finite, and numeric_limits' own warn with clang.
template <class T> BitsOf<T> infinityBits()
{
    return static_cast<BitsOf<T>>(sizeof(T) == 4 ? 0x7F800000U : 0x7FF0000000000000U);
}
template <class T> BitsOf<T> quietNanBits()
{
    return static_cast<BitsOf<T>>(sizeof(T) == 4 ? 0x7FC00000U : 0x7FF8000000000000U);
}

template <class T> T power(int e)
{
    return std::ldexp(T{1}, e);
}

template <class T> std::vector<Case<T>> cases()
{
    using L = std::numeric_limits<T>;
    const int p = L::digits;
    const T eps = L::epsilon();
    const T one = 1;
    const T max = L::max();
    const T tiny = L::min();
    const T denorm = L::denorm_min();
    // -0, the infinities and the NaN by their bits: -ffast-math takes -T{0} to
    // be +0, and a float to be finite.
    const auto sign = static_cast<BitsOf<T>>(bitsOf(-T{1}) & ~bitsOf(T{1}));
    const Value<T> nz(sign, 0);
    const Value<T> inf(infinityBits<T>(), 0);
    const Value<T> minusInf(static_cast<BitsOf<T>>(sign | infinityBits<T>()), 0);
    const Value<T> nan(quietNanBits<T>(), 0);
    const int h = p / 2;
    // (1 + 2^-h)(1 + 2^-(p-h)) = 1 + 2^-h + 2^-(p-h) + 2^-p: exactly halfway
    // after the product, and c = 2^-2p above it.
    const T kept = one + power<T>(-h) + power<T>(h - p);
    // (1 + eps) times the largest subnormal: just below the smallest normal.
    const int below = tininessAfterRounding ? I : I | U;
    return {
        {"the product's rounding error",
         one + eps,
         one + eps,
         -(one + 2 * eps),
         {eps * eps, eps * eps, eps * eps, eps * eps},
         {0, 0, 0, 0}},
        {"halfway after the product",
         one + power<T>(-h),
         one + power<T>(h - p),
         power<T>(-2 * p),
         {kept + eps, kept, kept + eps, kept},
         {I, I, I, I}},
        {"an exact cancellation", 2, 3, -6, {0, nz, 0, 0}, {0, 0, 0, 0}},
        {"the largest cancelled", max, 1, -max, {0, nz, 0, 0}, {0, 0, 0, 0}},
        {"+0 plus -0", 0, 5, nz, {0, nz, 0, 0}, {0, 0, 0, 0}},
        {"-0 plus -0", nz, 5, nz, {nz, nz, nz, nz}, {0, 0, 0, 0}},
        {"a zero product keeps c", 0, -5, denorm, {denorm, denorm, denorm, denorm}, {0, 0, 0, 0}},
        {"just below the smallest normal",
         one + eps,
         tiny - denorm,
         0,
         {tiny, tiny - denorm, tiny, tiny - denorm},
         {tininessAfterRounding ? I : I | U, I | U, below, I | U}},
        {"an exact subnormal",
         tiny,
         T{0.125},
         0,
         {tiny / 8, tiny / 8, tiny / 8, tiny / 8},
         {0, 0, 0, 0}},
        {"halfway to zero", denorm, T{0.5}, 0, {0, 0, denorm, 0}, {I | U, I | U, I | U, I | U}},
        {"a tiny product under 1", tiny, tiny, 1, {1, 1, one + eps, 1}, {I, I, I, I}},
        {"overflow", max, 2, 0, {inf, max, inf, max}, {O | I, O | I, O | I, O | I}},
        {"negative overflow",
         max,
         -2,
         0,
         {minusInf, minusInf, -max, -max},
         {O | I, O | I, O | I, O | I}},
        {"infinity times zero", inf, 0, 1, {nan, nan, nan, nan}, {V, V, V, V}},
        {"infinity minus infinity", inf, 2, minusInf, {nan, nan, nan, nan}, {V, V, V, V}},
        {"an infinite product",
         minusInf,
         2,
         1,
         {minusInf, minusInf, minusInf, minusInf},
         {0, 0, 0, 0}},
        {"an infinite addend", 2, 3, inf, {inf, inf, inf, inf}, {0, 0, 0, 0}},
    };
}

TYPED_TEST(Fma, HardCases)
{
    using T = TypeParam;
    for (const Case<T> &c : cases<T>()) {
        for (std::size_t m = 0; m < 4; ++m) {
            const Outcome<T> got = call<T>(c.a.bits, c.b.bits, c.c.bits, modes[m].mode);
            // On the bits: -ffast-math takes std::isnan to be false.
            if (isNan(c.want[m].bits))
                EXPECT_TRUE(isNan(bitsOf(got.value))) << c.what << ", " << modes[m].name;
            else
                EXPECT_EQ(bitsOf(got.value), c.want[m].bits) << c.what << ", " << modes[m].name;
            EXPECT_EQ(got.flags, c.flags[m]) << c.what << ", " << modes[m].name;
        }
    }
}

// A NaN argument comes back quiet, with its payload; a signalling one raises
// FE_INVALID. Infinity times zero plus a quiet NaN is the instruction's choice.
TYPED_TEST(Fma, NaNs)
{
    using T = TypeParam;
    using Bits = BitsOf<T>;
    const Bits quietBit = Bits{1} << (std::numeric_limits<T>::digits - 2);
    const auto quiet = static_cast<Bits>(quietNanBits<T>() | 5);
    const auto signalling = static_cast<Bits>((quiet & ~quietBit) | 5);
    for (int operand = 0; operand < 3; ++operand) {
        for (const Bits nan : {quiet, signalling}) {
            const Bits a = operand == 0 ? nan : bitsOf(T{2});
            const Bits b = operand == 1 ? nan : bitsOf(T{3});
            const Bits c = operand == 2 ? nan : bitsOf(T{4});
            const Outcome<T> got = call<T>(a, b, c, FE_TONEAREST);
            EXPECT_EQ(bitsOf(got.value), quiet) << "NaN as operand " << operand;
            EXPECT_EQ(got.flags, nan == quiet ? 0 : V) << "NaN as operand " << operand;
        }
    }
    const Outcome<T> got = call<T>(infinityBits<T>(), bitsOf(T{0}), quiet, FE_TONEAREST);
#if defined(__x86_64__)
    EXPECT_EQ(bitsOf(got.value), quiet);
    EXPECT_EQ(got.flags, 0);
#else
    EXPECT_EQ(bitsOf(got.value), sizeof(T) == 4 ? Bits(defaultNanFloat) : Bits(defaultNanDouble));
    EXPECT_EQ(got.flags, V);
#endif
}

#if defined(STDLIB_MODE_MAY_CHANGE)
// Under g++'s -frounding-math and clang's -ffp-model=strict, fma in one
// function follows each change of mode, with constant arguments too.
template <class T> void expectEachInItsMode(T a, T b, T c)
{
    std::fesetround(FE_UPWARD);
    const T up = SI::fma(a, b, c);
    std::fesetround(FE_DOWNWARD);
    const T down = SI::fma(a, b, c);
    std::fesetround(FE_TONEAREST);
    EXPECT_LT(down, up);
    EXPECT_EQ(up, std::nextafter(down, up));
}

TYPED_TEST(Fma, TakesEffectInOneFunctionWhereTheModeMayChange)
{
    using T = TypeParam;
    expectEachInItsMode<T>(static_cast<T>(0.1), static_cast<T>(0.3), static_cast<T>(-0.7));
    volatile T a = static_cast<T>(0.1);
    expectEachInItsMode<T>(a, static_cast<T>(0.3), static_cast<T>(-0.7));
}
#endif

// Three floats give float; any double or integral argument gives double,
// computed from the exact values of the others.
TEST(FmaArguments, AsTheStandardLibrary)
{
    static_assert(std::is_same<decltype(SI::fma(1.0F, 2.0F, 3.0F)), float>::value);
    static_assert(std::is_same<decltype(SI::fma(1.0F, 2.0F, 3)), double>::value);
    static_assert(std::is_same<decltype(SI::fma(1, 2, 3)), double>::value);
    static_assert(std::is_same<decltype(SI::fma(1.0F, 2.0, 3.0F)), double>::value);
    volatile float a = 0.1F;
    EXPECT_EQ(bitsOf(SI::fma(a, 10, -1)), bitsOf(SI::fma(static_cast<double>(a), 10.0, -1.0)));
    EXPECT_NE(SI::fma(a, 10, -1), 0.0);
    EXPECT_EQ(SI::fma(2, 3, 1), 7.0);
}

// The array forms: every length up to a few of the widest vectors, into a
// separate buffer and in place over each input, in every mode, bit for bit the
// scalar calls, with the flags those raise together, nothing written outside.
TYPED_TEST(Fma, ArrayForms)
{
    using T = TypeParam;
    using L = std::numeric_limits<T>;
    const T pool[] = {static_cast<T>(0.1),
                      T{3},
                      -T{7.25},
                      L::max(),
                      L::min(),
                      L::denorm_min(),
                      -L::epsilon(),
                      T{1} + L::epsilon(),
                      T{0},
                      -T{0},
                      T{2},
                      static_cast<T>(0.3),
                      fromBits(infinityBits<T>()),
                      static_cast<T>(1e-3)};
    const std::size_t n = sizeof pool / sizeof pool[0];
    constexpr std::size_t guard = 3;
    const T sentinel = T{-12345};
    for (const Mode &m : modes) {
        for (std::size_t count = 0; count <= 70; ++count) {
            for (int where = 0; where < 4; ++where) { // out apart, or over a, b or c
                std::vector<T> in[3];
                for (std::size_t k = 0; k < 3; ++k) {
                    in[k].assign(count + 2 * guard, sentinel);
                    for (std::size_t i = 0; i < count; ++i)
                        in[k][guard + i] = pool[(i * (2 * k + 3) + k + count) % n];
                }
                // One overflow, in the last lane only: its flag must come from there.
                if (count != 0) {
                    in[0][guard + count - 1] = L::max();
                    in[1][guard + count - 1] = T{4};
                }
                std::vector<T> want(count);
                int wantFlags = 0;
                for (std::size_t i = 0; i < count; ++i) {
                    const Outcome<T> o =
                        call<T>(in[0][guard + i], in[1][guard + i], in[2][guard + i], m.mode);
                    want[i] = o.value;
                    wantFlags |= o.flags;
                }
                std::vector<T> separate(count + 2 * guard, sentinel);
                std::vector<T> &out = where == 0 ? separate : in[where - 1];
                const std::vector<T> before = out;
                std::fesetround(m.mode);
                std::feclearexcept(FE_ALL_EXCEPT);
                SI::fma(in[0].data() + guard, in[1].data() + guard, in[2].data() + guard,
                        out.data() + guard, count);
                const int flags = std::fetestexcept(ieeeFlags);
                std::fesetround(FE_TONEAREST);
                for (std::size_t i = 0; i < count; ++i)
                    ASSERT_EQ(bitsOf(out[guard + i]), bitsOf(want[i]))
                        << m.name << ", count " << count << ", out " << where << ", lane " << i;
                for (std::size_t i = 0; i < guard; ++i) {
                    ASSERT_EQ(bitsOf(out[i]), bitsOf(before[i])) << "wrote before the start";
                    ASSERT_EQ(bitsOf(out[guard + count + i]), bitsOf(before[guard + count + i]))
                        << "wrote past the end";
                }
                ASSERT_EQ(flags, wantFlags) << m.name << ", count " << count << ", out " << where;
            }
        }
    }
}

} // namespace
