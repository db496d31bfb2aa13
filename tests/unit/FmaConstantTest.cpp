// SPDX-License-Identifier: BSL-1.0
// fma in constant expressions, at each language level from C++14: a table of
// the cases that tell a fused result from any other, checked by static_assert,
// and tables of 2,048 float and 2,048 double triples over every exponent whose
// results are computed at compile time, compared bit for bit with the
// instruction at run time (STDLIB_TEST_TABLE_SHIFT n builds tables 2^n times
// smaller: the same algorithm at another language level). Exits 1 on any
// difference.

#include "../FloatBits.h"

#include <Stdlib/Intrinsics>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

namespace SI = Stdlib::Intrinsics;

using FloatBits::bits;
constexpr float f(std::uint32_t b)
{
    return FloatBits::binary32(b);
}
constexpr double d(std::uint64_t b)
{
    return FloatBits::binary64(b);
}

// Each condition is its own message.
#define STDLIB_TEST_CONSTANT(condition) static_assert(condition, #condition)

// The product's rounding error, which a multiply and an add give as 0:
// (1 + 2^-23)^2 - (1 + 2^-22) is 2^-46.
STDLIB_TEST_CONSTANT(bits(SI::fma(f(0x3F800001), f(0x3F800001), -f(0x3F800002))) == 0x28800000);
STDLIB_TEST_CONSTANT(bits(SI::fma(d(0x3FF0000000000001), d(0x3FF0000000000001),
                                  -d(0x3FF0000000000002))) == 0x3970000000000000);
// Halfway after the product, not after the sum: (1 + 2^-12)^2 + 2^-48 is
// 1 + 2^-11 + 2^-24 + 2^-48, which rounds up; the rounded product plus 2^-48
// would not.
STDLIB_TEST_CONSTANT(bits(SI::fma(f(0x3F800800), f(0x3F800800), f(0x27800000))) == 0x3F801001);
// (1 + 2^-26)(1 + 2^-27) + 2^-106, likewise for double.
STDLIB_TEST_CONSTANT(bits(SI::fma(d(0x3FF0000004000000), d(0x3FF0000002000000),
                                  d(0x3950000000000000))) == 0x3FF0000006000001);
// Exact cancellation is +0 to nearest; -0 only where both addends are -0.
STDLIB_TEST_CONSTANT(bits(SI::fma(2.0F, 3.0F, -6.0F)) == 0);
STDLIB_TEST_CONSTANT(bits(SI::fma(-2.0, 3.0, 6.0)) == 0);
STDLIB_TEST_CONSTANT(bits(SI::fma(0.0F, 5.0F, -0.0F)) == 0);
STDLIB_TEST_CONSTANT(bits(SI::fma(-0.0F, 5.0F, -0.0F)) == 0x80000000U);
STDLIB_TEST_CONSTANT(bits(SI::fma(-0.0, -5.0, -0.0)) == 0);
STDLIB_TEST_CONSTANT(bits(SI::fma(d(0x7FEFFFFFFFFFFFFF), 1.0, -d(0x7FEFFFFFFFFFFFFF))) == 0);
// A zero product leaves c as it is; an infinite one, the infinity.
STDLIB_TEST_CONSTANT(bits(SI::fma(0.0F, 5.0F, f(0x00000001))) == 1);
STDLIB_TEST_CONSTANT(bits(SI::fma(d(0x7FF0000000000000), -2.0, 1.0)) == 0xFFF0000000000000U);
STDLIB_TEST_CONSTANT(bits(SI::fma(2.0F, 3.0F, -f(0x7F800000))) == 0xFF800000U);
// Exact subnormal results raise nothing, so they are constant; a tiny result
// that is exact after a cancellation too.
STDLIB_TEST_CONSTANT(bits(SI::fma(f(0x00800000), 0.125F, 0.0F)) == 0x00100000);
STDLIB_TEST_CONSTANT(bits(SI::fma(d(0x0010000000000000), 1.5, -d(0x0010000000000000))) ==
                     0x0008000000000000);
// A tiny product under a normal addend: not tiny, only inexact.
STDLIB_TEST_CONSTANT(SI::fma(f(0x00800000), f(0x00800000), 1.0F) == 1.0F);
// The largest finite number plus a quarter of its last place: rounded back to it.
STDLIB_TEST_CONSTANT(bits(SI::fma(f(0x7F7FFFFF), 1.0F, f(0x72800000))) == 0x7F7FFFFF);
// Quiet NaNs come back; of several, the target's first.
STDLIB_TEST_CONSTANT(bits(SI::fma(f(0x7FC00001), 2.0F, 3.0F)) == 0x7FC00001);
STDLIB_TEST_CONSTANT(bits(SI::fma(1.0, 2.0, d(0xFFF8000000000002))) == 0xFFF8000000000002U);
#if defined(__x86_64__)
STDLIB_TEST_CONSTANT(bits(SI::fma(f(0x7FC00001), 2.0F, f(0x7FC00002))) == 0x7FC00001);
// Infinity times zero plus a quiet NaN is that NaN, and raises nothing here.
STDLIB_TEST_CONSTANT(bits(SI::fma(f(0x7F800000), 0.0F, f(0x7FC00003))) == 0x7FC00003);
#else
STDLIB_TEST_CONSTANT(bits(SI::fma(f(0x7FC00001), 2.0F, f(0x7FC00002))) == 0x7FC00002);
#endif
// Mixed and integral arguments are double, as the standard's.
STDLIB_TEST_CONSTANT(SI::fma(2, 3.0F, 1) == 7.0);
STDLIB_TEST_CONSTANT(sizeof(SI::fma(1.0F, 2.0F, 3.0F)) == sizeof(float));
STDLIB_TEST_CONSTANT(sizeof(SI::fma(1.0F, 2.0F, 3)) == sizeof(double));

// The same triples at compile time and at run time: a and b at every exponent
// of their middle half and c near their product or at any exponent of it, so
// that no result overflows or underflows, which would not be constant.
constexpr std::uint64_t next(std::uint64_t &state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15U);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31);
}

#ifndef STDLIB_TEST_TABLE_SHIFT
#define STDLIB_TEST_TABLE_SHIFT 0
#endif
constexpr int count = 2048 >> STDLIB_TEST_TABLE_SHIFT;

template <class Float, class Bits, int fraction, int bias> struct Table {
    Float a[count];
    Float b[count];
    Float c[count];
    Float result[count];
};

template <class Float, class Bits, int fraction, int bias>
constexpr Table<Float, Bits, fraction, bias> table()
{
    Table<Float, Bits, fraction, bias> t{};
    std::uint64_t state = 0xF3A;
    const Bits mask = (Bits{1} << fraction) - 1;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t r = next(state);
        const int ea = 3 * bias / 4 + static_cast<int>(r % static_cast<unsigned>(bias / 2));
        const int eb = 3 * bias / 4 + static_cast<int>((r >> 16) % static_cast<unsigned>(bias / 2));
        const int near = ea + eb - bias - 2 * fraction +
                         static_cast<int>((r >> 32) % (std::uint64_t{4} * fraction));
        const int ec = (r >> 63) != 0
                           ? near
                           : bias / 2 + static_cast<int>((r >> 40) % static_cast<unsigned>(bias));
        // Some fractions short, so that products are exact and sums cancel.
        const Bits shortMask = (r & 7) == 0 ? ~((Bits{1} << (fraction / 2)) - 1) : ~Bits{0};
        const Bits sa = static_cast<Bits>((r >> 1) & 1) << (sizeof(Bits) * 8 - 1);
        const Bits sc = static_cast<Bits>((r >> 2) & 1) << (sizeof(Bits) * 8 - 1);
        t.a[i] = __builtin_bit_cast(
            Float, static_cast<Bits>(sa | (static_cast<Bits>(ea) << fraction) |
                                     (static_cast<Bits>(next(state)) & mask & shortMask)));
        t.b[i] = __builtin_bit_cast(
            Float, static_cast<Bits>((static_cast<Bits>(eb) << fraction) |
                                     (static_cast<Bits>(next(state)) & mask & shortMask)));
        t.c[i] =
            __builtin_bit_cast(Float, static_cast<Bits>(sc | (static_cast<Bits>(ec) << fraction) |
                                                        (static_cast<Bits>(next(state)) & mask)));
        t.result[i] = SI::fma(t.a[i], t.b[i], t.c[i]);
    }
    return t;
}

constexpr Table<float, std::uint32_t, 23, 127> floats = table<float, std::uint32_t, 23, 127>();
constexpr Table<double, std::uint64_t, 52, 1023> doubles = table<double, std::uint64_t, 52, 1023>();

template <class T> int compare(const T &t, const char *name)
{
    int mismatches = 0;
    for (int i = 0; i < count; ++i) {
        static volatile decltype(t.a[0] + 0) a;
        static volatile decltype(t.a[0] + 0) b;
        static volatile decltype(t.a[0] + 0) c;
        a = t.a[i];
        b = t.b[i];
        c = t.c[i];
        const auto got = SI::fma(a, b, c);
        if (bits(got) != bits(t.result[i]) && ++mismatches <= 10)
            std::printf("  %s fma(%a, %a, %a): the instruction gave %a, the constant %a\n", name,
                        static_cast<double>(t.a[i]), static_cast<double>(t.b[i]),
                        static_cast<double>(t.c[i]), static_cast<double>(got),
                        static_cast<double>(t.result[i]));
    }
    return mismatches;
}

} // namespace

int main()
{
    const int mismatches = compare(floats, "float") + compare(doubles, "double");
    std::printf("fma, C++%ld: %d float and %d double triples computed at compile time against the "
                "instruction; %d mismatches\n",
                __cplusplus, count, count, mismatches);
    return mismatches == 0 ? 0 : 1;
}
