// SPDX-License-Identifier: BSL-1.0
// sum and dot against their order in plain scalar code (Order.h), bit for bit:
// data that exposes the order (values over many exponents and signs,
// cancellation, sums that overflow in some orders only, subnormals, signed
// zeros, an infinity or a NaN at each position), every length 0 to 300, then
// around 512 and 4096 and a million, at element offsets 0 to 15 from a 64-byte
// boundary; in the four rounding modes on the shorter lengths. The digests of
// the results to nearest must equal those in digests.txt, which every build and
// target of the suite compares with: the same bits everywhere. Every finite
// result is within the bound its order gives of the exact sum (double-double
// arithmetic, exact enough for these data), and the constant-evaluated sums and
// products (C++14 on) equal the run-time ones.
//
//   ReductionTest [--digests FILE] [GoogleTest's options]

#include "../Digest.h"
#include "../FloatBits.h"
#include "Order.h"

#include <Stdlib/Intrinsics>

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#if defined(__x86_64__) && !defined(__FMA__)
#define STDLIB_TEST_DOT 0
#else
#define STDLIB_TEST_DOT 1
#endif

namespace {

namespace SI = Stdlib::Intrinsics;
using FloatBits::bitsOf;

const char *digestFile = nullptr;

template <class F> struct Traits;
template <> struct Traits<float> {
    using Bits = std::uint32_t;
    static constexpr const char *name = "float";
    static constexpr float cancelling = 1e8F;
};
template <> struct Traits<double> {
    using Bits = std::uint64_t;
    static constexpr const char *name = "double";
    static constexpr double cancelling = 1e17;
};

// The data sets, the same values on every target: raw outputs of mt19937,
// whose sequence the standard fixes, made into values by bit operations.
enum class Data { spread, cancelling, overflowing, subnormal, zeros };
const Data allData[] = {Data::spread, Data::cancelling, Data::overflowing, Data::subnormal,
                        Data::zeros};
const char *nameOf(Data d)
{
    switch (d) {
    case Data::spread:
        return "spread";
    case Data::cancelling:
        return "cancelling";
    case Data::overflowing:
        return "overflowing";
    case Data::subnormal:
        return "subnormal";
    case Data::zeros:
        return "zeros";
    }
    return "";
}

// Each value made on its bits, which no option of the build can change (under
// -ffast-math -0.0 may become +0, and a product of constants reassociate).
template <class F> F value(Data d, std::mt19937_64 &g, std::size_t i)
{
    using Bits = typename Traits<F>::Bits;
    constexpr int fraction = std::numeric_limits<F>::digits - 1;
    constexpr Bits bias = std::numeric_limits<F>::max_exponent - 1;
    const std::uint64_t r = g();
    const Bits signBit = Bits{1} << (sizeof(Bits) * 8 - 1);
    const Bits sign = (r & 1) != 0 ? signBit : 0;
    const Bits mantissa = static_cast<Bits>(r >> 12) & ((Bits{1} << fraction) - 1);
    auto make = [&](Bits exponent) {
        return FloatBits::fromBits(static_cast<Bits>(sign | exponent << fraction | mantissa));
    };
    switch (d) {
    case Data::spread: // 2^-40 to 2^40
        return make(static_cast<Bits>(bias - 40 + (r >> 4) % 81));
    case Data::cancelling: // +-C, x, -+C, x, ... with x in [1, 2)
        return i % 2 == 0 ? FloatBits::fromBits(static_cast<Bits>(bitsOf(Traits<F>::cancelling) |
                                                                  (i % 4 == 0 ? 0 : signBit)))
                          : make(bias);
    case Data::overflowing: // the largest binade: two of one sign overflow
        return make(static_cast<Bits>(2 * bias));
    case Data::subnormal:
        return make(0);
    case Data::zeros:
        return FloatBits::fromBits(sign);
    }
    return F(0);
}

constexpr std::size_t maxOffset = 16;
constexpr std::size_t million = 1000000;

// Lengths: 0 to 300, around 512 and 4096; a million has digests of its own,
// which the unoptimised builds leave out (the same loop, at a hundred times
// the time under an emulator).
std::vector<std::size_t> lengths()
{
    std::vector<std::size_t> all;
    for (std::size_t n = 0; n <= 300; ++n)
        all.push_back(n);
    for (std::size_t n = 500; n <= 520; ++n)
        all.push_back(n);
    for (std::size_t n = 4090; n <= 4100; ++n)
        all.push_back(n);
    return all;
}
#if defined(__OPTIMIZE__)
const std::vector<std::size_t> longest = {million};
#else
const std::vector<std::size_t> longest = {};
#endif

// A buffer 64-byte aligned, with room for every offset.
template <class F> struct Buffer {
    std::vector<F> storage;
    F *base;
    explicit Buffer(std::size_t n) : storage(n + maxOffset + 64 / sizeof(F))
    {
        const auto misaligned = reinterpret_cast<std::uintptr_t>(storage.data()) % 64;
        base = storage.data() + (64 - misaligned) % 64 / sizeof(F);
    }
};

template <class F> void fill(Buffer<F> &buffer, std::size_t n, Data d, std::uint64_t seed)
{
    std::mt19937_64 g(seed);
    for (std::size_t i = 0; i < n + maxOffset; ++i)
        buffer.base[i] = value<F>(d, g, i);
}

#if STDLIB_TEST_DOT
template <class F> F scalarFma(F a, F b, F c)
{
    return SI::fma(a, b, c);
}
#endif

// What sum and dot gave for one case, against the order.
template <class F> struct Results {
    F sum;
    F orderSum;
#if STDLIB_TEST_DOT
    F dot;
    F orderDot;
#endif
};
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): dot's and the bound's own
template <class F> Results<F> results(const F *a, const F *b, std::size_t n)
{
    Results<F> r{};
    r.sum = SI::sum(a, n);
    r.orderSum = Order::sum(a, n);
#if STDLIB_TEST_DOT
    r.dot = SI::dot(a, b, n);
    r.orderDot = Order::dot(a, b, n, scalarFma<F>);
#else
    static_cast<void>(b);
#endif
    return r;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): dot's and the bound's own
template <class F> Results<F> ours(const F *a, const F *b, std::size_t n)
{
    Results<F> r{};
    r.sum = SI::sum(a, n);
#if STDLIB_TEST_DOT
    r.dot = SI::dot(a, b, n);
#else
    static_cast<void>(b);
#endif
    return r;
}

// On the bits, which -ffast-math cannot fold: the same value, every NaN one
// value; finite.
template <class F> bool isNan(F x)
{
    return FloatBits::isNan(bitsOf(x));
}
template <class F> bool sameBits(F x, F y)
{
    return bitsOf(x) == bitsOf(y) || (isNan(x) && isNan(y));
}
template <class F> bool finite(F x)
{
    using Bits = typename Traits<F>::Bits;
    constexpr int fraction = std::numeric_limits<F>::digits - 1;
    constexpr Bits exponent = ((Bits{1} << (sizeof(Bits) * 8 - 1 - fraction)) - 1) << fraction;
    return (bitsOf(x) & exponent) != exponent;
}

// A running sum as a double-double: two-sum steps, each through a volatile so
// that -ffast-math cannot cancel them away; products split by fma.
struct Exact {
    double hi = 0;
    double lo = 0;
    void add(double x)
    {
        const volatile double s = hi + x;
        const volatile double v = s - hi;
        const volatile double e = (hi - (s - v)) + (x - v);
        hi = s;
        lo += e;
    }
#if STDLIB_TEST_DOT
    void addProduct(double a, double b)
    {
        const volatile double p = a * b;
        add(p);
        lo += SI::fma(a, b, -p);
    }
#endif
};

// The bound of the order: a value passes through at most d roundings,
// d = ceil(n / W) - 1 + log2(W) (fewer where n < W), so |error| <= d u sum|x|
// to first order; twice that as margin.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): dot's and the bound's own
template <class F> double bound(std::size_t n, double magnitude)
{
    const std::size_t w = Order::lanes<F>;
    std::size_t d = 0;
    for (std::size_t h = w / 2; h >= 1; h /= 2)
        ++d;
    if (n > w)
        d += (n + w - 1) / w - 1;
    return static_cast<double>(d) * static_cast<double>(std::numeric_limits<F>::epsilon()) *
           magnitude;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): dot's and the bound's own
template <class F> void checkAccuracy(const F *a, const F *b, std::size_t n, const Results<F> &r)
{
    const auto tiny = static_cast<double>(std::numeric_limits<F>::denorm_min());
    Exact s;
    double sumMagnitude = 0;
    for (std::size_t i = 0; i < n; ++i) {
        s.add(static_cast<double>(a[i]));
        sumMagnitude += std::fabs(static_cast<double>(a[i]));
    }
    if (finite(r.sum) && finite(sumMagnitude)) {
        EXPECT_LE(std::fabs(static_cast<double>(r.sum) - s.hi - s.lo),
                  bound<F>(n, sumMagnitude) + tiny)
            << Traits<F>::name << " sum of " << n;
    }
#if STDLIB_TEST_DOT
    Exact d;
    double dotMagnitude = 0;
    for (std::size_t i = 0; i < n; ++i) {
        d.addProduct(static_cast<double>(a[i]), static_cast<double>(b[i]));
        dotMagnitude += std::fabs(static_cast<double>(a[i]) * static_cast<double>(b[i]));
    }
    if (finite(r.dot) && finite(dotMagnitude)) {
        EXPECT_LE(std::fabs(static_cast<double>(r.dot) - d.hi - d.lo),
                  bound<F>(n + Order::lanes<F>, dotMagnitude) + 2 * tiny * static_cast<double>(n))
            << Traits<F>::name << " dot of " << n;
    }
#else
    static_cast<void>(b);
#endif
}

template <class F> struct Digests4 {
    Digests::Digest sum;
    Digests::Digest dot;
};

// Every data set, length and offset to nearest: the order's bits, the bound,
// and the digests.
template <class F> std::string runLengths(const std::vector<std::size_t> &ns, const char *suffix)
{
    std::string lines;
    if (ns.empty())
        return lines;
    std::size_t most = 0;
    for (std::size_t n : ns)
        most = n > most ? n : most;
    Buffer<F> a(most);
    Buffer<F> b(most);
    for (Data d : allData) {
        Digests4<F> digests;
        std::size_t mismatches = 0;
        for (std::size_t n : ns) {
            fill(a, n, d, 1 + n);
            fill(b, n, Data::spread, 2 + n);
            for (std::size_t offset = 0; offset < maxOffset; ++offset) {
                const F *x = a.base + offset;
                const F *y = b.base + (maxOffset - 1 - offset);
                // The order's own loop is slow: on the longest buffers it runs
                // at the first and last offsets only, on a million at the first.
                const bool ordered =
                    n < 4096 || offset == 0 || (n < million && offset + 1 == maxOffset);
                const Results<F> r = ordered ? results(x, y, n) : ours(x, y, n);
                digests.sum.addResult(bitsOf(r.sum));
                if (ordered && !sameBits(r.sum, r.orderSum) && mismatches++ < 5)
                    ADD_FAILURE() << Traits<F>::name << " sum, " << nameOf(d) << ", length " << n
                                  << ", offset " << offset << ": " << r.sum << ", the order "
                                  << r.orderSum;
#if STDLIB_TEST_DOT
                digests.dot.addResult(bitsOf(r.dot));
                if (ordered && !sameBits(r.dot, r.orderDot) && mismatches++ < 5)
                    ADD_FAILURE() << Traits<F>::name << " dot, " << nameOf(d) << ", length " << n
                                  << ", offset " << offset << ": " << r.dot << ", the order "
                                  << r.orderDot;
#endif
                    // The bound's arithmetic is not the test's under -ffast-math;
                    // there the digests show the same results as elsewhere.
#if !defined(__FAST_MATH__)
                if (offset == 0)
                    checkAccuracy(x, y, n, r);
#endif
            }
        }
        lines += Digests::line(std::string("sum ") + Traits<F>::name + " " + nameOf(d) + suffix,
                               digests.sum);
#if STDLIB_TEST_DOT
        lines += Digests::line(std::string("dot ") + Traits<F>::name + " " + nameOf(d) + suffix,
                               digests.dot);
#endif
    }
    return lines;
}
template <class F> std::string runAll()
{
    return runLengths<F>(lengths(), "") + runLengths<F>(longest, ", a million");
}

TEST(Reductions, FollowTheirOrderAndMatchTheDigests)
{
    std::string lines = runAll<float>() + runAll<double>();
    std::printf("%s", lines.c_str());
    if (digestFile != nullptr) {
        EXPECT_EQ(Digests::compare(lines, digestFile), 0);
    }
}

// An infinity, a NaN, and an infinity and its opposite, at each position of
// every length up to 200: each result the order's (inf - inf a NaN).
template <class F> void specialsAtEachPosition()
{
    // On their bits: under -ffast-math clang takes a named infinity for
    // undefined behaviour.
    using Bits = typename Traits<F>::Bits;
    constexpr int fraction = std::numeric_limits<F>::digits - 1;
    constexpr Bits exponent = (Bits{1} << (sizeof(Bits) * 8 - 1 - fraction)) - 1;
    const F infinity = FloatBits::fromBits(static_cast<Bits>(exponent << fraction));
    const F nan =
        FloatBits::fromBits(static_cast<Bits>(exponent << fraction | Bits{1} << (fraction - 1)));
    const F minusInfinity = FloatBits::fromBits(
        static_cast<Bits>(Bits{1} << (sizeof(Bits) * 8 - 1) | exponent << fraction));
    Buffer<F> a(256);
    Buffer<F> b(256);
    for (std::size_t n = 1; n <= 200; ++n) {
        fill(a, n, Data::spread, 3 + n);
        fill(b, n, Data::spread, 4 + n);
        for (std::size_t p = 0; p < n; ++p) {
            for (int kind = 0; kind < 3; ++kind) {
                const std::size_t q = (p * 7 + 3) % n;
                const F atP = a.base[p];
                const F atQ = a.base[q];
                a.base[p] = kind == 1 ? nan : infinity;
                if (kind == 2)
                    a.base[q] = minusInfinity;
                const Results<F> r = results(a.base, b.base, n);
                a.base[q] = atQ;
                a.base[p] = atP;
                ASSERT_TRUE(sameBits(r.sum, r.orderSum))
                    << Traits<F>::name << " sum, kind " << kind << ", " << n << " at " << p;
                if (kind == 1) {
                    ASSERT_TRUE(isNan(r.sum));
                }
#if STDLIB_TEST_DOT
                ASSERT_TRUE(sameBits(r.dot, r.orderDot))
                    << Traits<F>::name << " dot, kind " << kind << ", " << n << " at " << p;
#endif
            }
        }
    }
}
TEST(Reductions, InfinitiesAndNansAtEachPosition)
{
    specialsAtEachPosition<float>();
    specialsAtEachPosition<double>();
}

// The order in each rounding mode, on the shorter lengths.
template <class F> void inEachMode()
{
    const int modes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
    Buffer<F> a(300);
    Buffer<F> b(300);
    for (int mode : modes) {
        for (Data d : allData) {
            for (std::size_t n = 0; n <= 260; n += (n < 140 ? 1 : 7)) {
                fill(a, n, d, 5 + n);
                fill(b, n, Data::spread, 6 + n);
                for (std::size_t offset = 0; offset < 3; ++offset) {
                    std::fesetround(mode);
                    const Results<F> r = results(a.base + offset, b.base, n);
                    std::fesetround(FE_TONEAREST);
                    ASSERT_TRUE(sameBits(r.sum, r.orderSum))
                        << Traits<F>::name << " sum, mode " << mode << ", " << nameOf(d) << ", "
                        << n;
#if STDLIB_TEST_DOT
                    ASSERT_TRUE(sameBits(r.dot, r.orderDot))
                        << Traits<F>::name << " dot, mode " << mode << ", " << nameOf(d) << ", "
                        << n;
#endif
                }
            }
        }
    }
}
TEST(Reductions, FollowTheRoundingMode)
{
    inEachMode<float>();
    inEachMode<double>();
}

// The edges the order sets: no element gives +0, one gives itself, the sign
// of zeros as the additions make it, and an overflow in one lane that the
// order cannot undo.
TEST(Reductions, Edges)
{
    const float none[1] = {1.0F};
    EXPECT_EQ(bitsOf(SI::sum(none, 0)), 0U);
    // -0 from bits the compiler cannot see: under -ffast-math it may take a
    // known -0 for +0.
    const volatile std::uint32_t minusZeroBits = 0x80000000U;
    const float minusZero = FloatBits::fromBits(static_cast<std::uint32_t>(minusZeroBits));
    const float negativeZeros[3] = {minusZero, minusZero, minusZero};
    EXPECT_EQ(bitsOf(SI::sum(negativeZeros, 1)), 0x80000000U);
    EXPECT_EQ(bitsOf(SI::sum(negativeZeros, 3)), 0x80000000U);
    const float mixedZeros[2] = {minusZero, 0.0F};
    EXPECT_EQ(bitsOf(SI::sum(mixedZeros, 2)), 0U);
    std::fesetround(FE_DOWNWARD);
    const float downward = SI::sum(mixedZeros, 2);
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(bitsOf(downward), 0x80000000U);
    // max in lanes 0 and 1, -max in lane 64: lane 0 is max - max, then + max.
    std::vector<float> big(65, 0.0F);
    big[0] = std::numeric_limits<float>::max();
    big[1] = std::numeric_limits<float>::max();
    big[64] = -std::numeric_limits<float>::max();
    EXPECT_EQ(SI::sum(big.data(), 65), std::numeric_limits<float>::max());
    // Under -ffinite-math-only the compiler takes an infinite result for
    // undefined and folds any test of it (clang 22).
#if !__FINITE_MATH_ONLY__
    EXPECT_EQ(bitsOf(SI::sum(big.data(), 64)), 0x7F800000U);
#endif
    const double one[1] = {2.5};
    EXPECT_EQ(SI::sum(one, 1), 2.5);
#if STDLIB_TEST_DOT
    EXPECT_EQ(bitsOf(SI::dot(none, none, 0)), 0U);
    const float minusOne[1] = {-1.0F};
    EXPECT_EQ(bitsOf(SI::dot(negativeZeros, minusOne, 1)), 0U);
    EXPECT_EQ(bitsOf(SI::dot(minusOne, negativeZeros, 1)), 0U);
    const float ones[1] = {1.0F};
    EXPECT_EQ(bitsOf(SI::dot(ones, negativeZeros, 1)), 0x80000000U);
#endif
}

#if __cplusplus >= 201402L
// The same order in a constant expression: tables built at compile time.
template <class F> struct Constants {
    static constexpr std::size_t count = 200;
    F a[count] = {};
    F b[count] = {};
    constexpr Constants()
    {
        std::uint64_t x = 88172645463325252U;
        for (std::size_t i = 0; i < count; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            const F unit = F(1) + static_cast<F>(x % 4096) / F(4096);
            const F scale = static_cast<F>(1U << ((x >> 12) % 20));
            a[i] = ((x >> 40) & 1) != 0 ? -unit * scale : unit / scale;
            b[i] = i % 3 == 0 ? -F(0) : unit;
        }
    }
};
constexpr std::size_t constantLengths[] = {0, 1, 2, 3, 31, 32, 33, 63, 64, 65, 127, 128, 129, 200};
template <class F> struct ConstantTable {
    F sum[sizeof constantLengths / sizeof constantLengths[0]] = {};
    F dot[sizeof constantLengths / sizeof constantLengths[0]] = {};
    constexpr ConstantTable()
    {
        const Constants<F> c;
        for (std::size_t k = 0; k < sizeof constantLengths / sizeof constantLengths[0]; ++k) {
            sum[k] = SI::sum(c.a, constantLengths[k]);
#if STDLIB_TEST_DOT
            dot[k] = SI::dot(c.a, c.b, constantLengths[k]);
#endif
        }
    }
};
constexpr ConstantTable<float> floatTable;
constexpr ConstantTable<double> doubleTable;
static_assert(SI::sum(floatTable.sum, 0) == 0.0F, "no element gives +0");

template <class F> void constantsEqualRunTime(const ConstantTable<F> &table)
{
    const Constants<F> c;
    for (std::size_t k = 0; k < sizeof constantLengths / sizeof constantLengths[0]; ++k) {
        const Results<F> r = results(c.a, c.b, constantLengths[k]);
        EXPECT_EQ(bitsOf(table.sum[k]), bitsOf(r.sum)) << "sum of " << constantLengths[k];
#if STDLIB_TEST_DOT
        EXPECT_EQ(bitsOf(table.dot[k]), bitsOf(r.dot)) << "dot of " << constantLengths[k];
#endif
    }
}
TEST(Reductions, ConstantExpressionsGiveTheRunTimeBits)
{
    constantsEqualRunTime(floatTable);
    constantsEqualRunTime(doubleTable);
}
#endif

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--digests") == 0)
            digestFile = argv[i + 1];
    return RUN_ALL_TESTS();
}
