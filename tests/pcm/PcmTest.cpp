// SPDX-License-Identifier: BSL-1.0
// toPcm16/24/32 and fromPcm16/24/32, float and double: the rule at its edges
// (full scale, ties, saturation, NaN, infinities) in each rounding mode against
// values written down from it; buffers of every length 0 to 100 at offsets 0 to
// 15, the guard bytes around them untouched and every sample the rule's
// (PcmRule.h); every 16-bit sample back from float and double; the flags; and
// the constant forms (C++14 on) against the run-time ones.

#include "../FloatBits.h"
#include "PcmRule.h"

#include <Stdlib/Intrinsics>

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

namespace SI = Stdlib::Intrinsics;
using FloatBits::Mode;
using FloatBits::modes;

// The conversions of one width, through one signature for the tests.
template <int bits> struct Pcm;
template <> struct Pcm<16> {
    using Unit = std::int16_t;
    template <class F> static void to(const F *in, Unit *out, std::size_t n)
    {
        SI::toPcm16(in, out, n);
    }
    template <class F> static void from(const Unit *in, F *out, std::size_t n)
    {
        SI::fromPcm16(in, out, n);
    }
};
template <> struct Pcm<24> {
    using Unit = unsigned char;
    template <class F> static void to(const F *in, Unit *out, std::size_t n)
    {
        SI::toPcm24(in, out, n);
    }
    template <class F> static void from(const Unit *in, F *out, std::size_t n)
    {
        SI::fromPcm24(in, out, n);
    }
};
template <> struct Pcm<32> {
    using Unit = std::int32_t;
    template <class F> static void to(const F *in, Unit *out, std::size_t n)
    {
        SI::toPcm32(in, out, n);
    }
    template <class F> static void from(const Unit *in, F *out, std::size_t n)
    {
        SI::fromPcm32(in, out, n);
    }
};

template <int bits, class F> std::int32_t convertOne(F x)
{
    typename Pcm<bits>::Unit out[PcmRule::Sample<bits>::units] = {};
    Pcm<bits>::to(&x, out, 1);
    return PcmRule::Sample<bits>::get(out);
}

// The edges, with each width's result in each mode (to nearest, downward,
// upward, toward zero), from the rule: x scaled by 2^15, 2^23 and 2^31.
struct Edge {
    double x; // exact in float too, but where marked
    bool onlyDouble;
    std::int32_t s16[4], s24[4], s32[4];
};
constexpr std::int32_t max16 = 32767, min16 = -32768, max24 = 8388607, min24 = -8388608;
constexpr std::int32_t max32 = 2147483647, min32 = -2147483647 - 1;
#define STDLIB_TEST_ALL(v)                                                                         \
    {                                                                                              \
        v, v, v, v                                                                                 \
    }
const Edge edges[] = {
    {0.0, false, STDLIB_TEST_ALL(0), STDLIB_TEST_ALL(0), STDLIB_TEST_ALL(0)},
    {1.0, false, STDLIB_TEST_ALL(max16), STDLIB_TEST_ALL(max24), STDLIB_TEST_ALL(max32)},
    {-1.0, false, STDLIB_TEST_ALL(min16), STDLIB_TEST_ALL(min24), STDLIB_TEST_ALL(min32)},
    {0.5, false, STDLIB_TEST_ALL(16384), STDLIB_TEST_ALL(4194304), STDLIB_TEST_ALL(1073741824)},
    {-0.25, false, STDLIB_TEST_ALL(-8192), STDLIB_TEST_ALL(-2097152), STDLIB_TEST_ALL(-536870912)},
    {1.5, false, STDLIB_TEST_ALL(max16), STDLIB_TEST_ALL(max24), STDLIB_TEST_ALL(max32)},
    {-1.5, false, STDLIB_TEST_ALL(min16), STDLIB_TEST_ALL(min24), STDLIB_TEST_ALL(min32)},
    {1e30, false, STDLIB_TEST_ALL(max16), STDLIB_TEST_ALL(max24), STDLIB_TEST_ALL(max32)},
    {-1e30, false, STDLIB_TEST_ALL(min16), STDLIB_TEST_ALL(min24), STDLIB_TEST_ALL(min32)},
    // A half of the 16-bit step: ties to even, 0 or 1 as the mode says.
    {0x1p-16, false, {0, 0, 1, 0}, STDLIB_TEST_ALL(128), STDLIB_TEST_ALL(32768)},
    {-0x1p-16, false, {0, -1, 0, 0}, STDLIB_TEST_ALL(-128), STDLIB_TEST_ALL(-32768)},
    // One and a half steps: to even is 2.
    {0x3p-16, false, {2, 1, 2, 1}, STDLIB_TEST_ALL(384), STDLIB_TEST_ALL(98304)},
    {-0x3p-16, false, {-2, -2, -1, -1}, STDLIB_TEST_ALL(-384), STDLIB_TEST_ALL(-98304)},
    // Half a step below full scale: to nearest the even 32768, saturated.
    {1 - 0x1p-16,
     false,
     {max16, 32767, max16, 32767},
     STDLIB_TEST_ALL(8388480),
     STDLIB_TEST_ALL(2147450880)},
    {-1 + 0x1p-16,
     false,
     {-32768, -32768, -32767, -32767},
     STDLIB_TEST_ALL(-8388480),
     STDLIB_TEST_ALL(-2147450880)},
    // The largest float below 1: 2^31 - 128 at 32 bits.
    {1 - 0x1p-24,
     false,
     {max16, 32767, max16, 32767},
     {max24, 8388607, max24, 8388607},
     STDLIB_TEST_ALL(2147483520)},
    // A 24-bit tie, and the smallest subnormal float (0 or +-1 as the mode says).
    {0x5p-24, false, {0, 0, 1, 0}, {2, 2, 3, 2}, STDLIB_TEST_ALL(640)},
    {0x1p-149, false, {0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}},
    {-0x1p-149, false, {0, -1, 0, 0}, {0, -1, 0, 0}, {0, -1, 0, 0}},
    // Doubles only: half a 32-bit step below full scale, and one below -1.
    {1 - 0x1p-32,
     true,
     {max16, 32767, max16, 32767},
     {max24, 8388607, max24, 8388607},
     STDLIB_TEST_ALL(max32)},
    {1 - 0x1p-31,
     true,
     {max16, 32767, max16, 32767},
     {max24, 8388607, max24, 8388607},
     STDLIB_TEST_ALL(max32)},
    {-1 - 0x1p-32, true, STDLIB_TEST_ALL(min16), STDLIB_TEST_ALL(min24), STDLIB_TEST_ALL(min32)},
    {0x1p-32, true, {0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}},
};
#undef STDLIB_TEST_ALL

template <class F> std::vector<F> specials()
{
    using S = PcmRule::Specials<F>;
    return {S::infinity(), -S::infinity(), S::quietNan(), -S::quietNan(), -F(0)};
}

// A program linked with -ffast-math starts with subnormals flushed: the edges
// of the subnormals need them back.
template <class F> void checkEdges()
{
    FloatBits::keepSubnormals();
    for (std::size_t m = 0; m < 4; ++m) {
        FloatBits::ModeGuard mode(modes[m].mode);
        for (const Edge &e : edges) {
            if (e.onlyDouble && sizeof(F) == 4)
                continue;
            const F x = static_cast<F>(e.x);
            EXPECT_EQ(convertOne<16>(x), e.s16[m]) << "toPcm16(" << e.x << "), " << modes[m].name;
            EXPECT_EQ(convertOne<24>(x), e.s24[m]) << "toPcm24(" << e.x << "), " << modes[m].name;
            EXPECT_EQ(convertOne<32>(x), e.s32[m]) << "toPcm32(" << e.x << "), " << modes[m].name;
        }
        const F inf = PcmRule::Specials<F>::infinity();
        const F minusInf = PcmRule::Specials<F>::infinity(true);
        const F nan = PcmRule::Specials<F>::quietNan();
        EXPECT_EQ(convertOne<16>(inf), max16);
        EXPECT_EQ(convertOne<24>(minusInf), min24);
        EXPECT_EQ(convertOne<32>(inf), max32);
        EXPECT_EQ(convertOne<32>(minusInf), min32);
        for (F n : {nan, PcmRule::Specials<F>::quietNan(true)}) {
            EXPECT_EQ(convertOne<16>(n), 0) << "toPcm16(NaN), " << modes[m].name;
            EXPECT_EQ(convertOne<24>(n), 0) << "toPcm24(NaN), " << modes[m].name;
            EXPECT_EQ(convertOne<32>(n), 0) << "toPcm32(NaN), " << modes[m].name;
        }
    }
}
TEST(Pcm, EdgesFollowTheRuleInEveryMode)
{
    checkEdges<float>();
    checkEdges<double>();
}

// Inputs for the buffers: the specials, values over full scale, ties, and
// random values within 1.25 of zero, from mt19937's fixed sequence.
template <class F> std::vector<F> bufferInputs(std::size_t n)
{
    std::vector<F> v = specials<F>();
    for (const Edge &e : edges)
        v.push_back(static_cast<F>(e.x));
    std::mt19937 random(7);
    while (v.size() < n)
        v.push_back(static_cast<F>(static_cast<double>(random()) * 0x1p-31 - 1.0) * F(1.25));
    return v;
}

// Every length 0 to 100 at each offset 0 to 15, with guard bytes around the
// output; and back from the samples, with guards around the floats.
template <int bits, class F> void checkBuffers()
{
    using S = PcmRule::Sample<bits>;
    using Unit = typename Pcm<bits>::Unit;
    constexpr std::size_t maxCount = 100;
    constexpr std::size_t maxOffset = 16;
    constexpr std::size_t guard = 16;
    const std::vector<F> data = bufferInputs<F>(maxCount + maxOffset);
    for (const Mode &m : modes) {
        FloatBits::ModeGuard mode(m.mode);
        int failures = 0;
        for (std::size_t offset = 0; offset < maxOffset; ++offset) {
            for (std::size_t n = 0; n <= maxCount; ++n) {
                // The input rotated, so that every value meets every position.
                std::vector<F> in(maxOffset + n);
                for (std::size_t i = 0; i < n; ++i)
                    in[offset + i] = data[(i + n + offset) % data.size()];
                std::vector<Unit> out(2 * guard + (maxOffset + n) * S::units, Unit(0x5A));
                Unit *o = out.data() + guard + offset * S::units;
                Pcm<bits>::to(in.data() + offset, o, n);
                for (std::size_t i = 0; i < out.size(); ++i) {
                    const bool inside =
                        i >= guard + offset * S::units && i < guard + (offset + n) * S::units;
                    if (!inside && out[i] != Unit(0x5A) && failures++ < 5)
                        ADD_FAILURE() << "toPcm" << bits << " wrote outside the buffer: length "
                                      << n << ", offset " << offset << ", unit " << i;
                }
                for (std::size_t i = 0; i < n; ++i) {
                    const std::int32_t want = PcmRule::toPcm<bits>(in[offset + i]);
                    const std::int32_t got = S::get(o + i * S::units);
                    if (got != want && failures++ < 5)
                        ADD_FAILURE() << "toPcm" << bits << "(" << in[offset + i] << "): " << got
                                      << ", the rule " << want << "; length " << n << ", offset "
                                      << offset << ", " << m.name;
                }
                std::vector<F> back(2 * guard + maxOffset + n, F(7));
                F *b = back.data() + guard + offset;
                Pcm<bits>::from(o, b, n);
                for (std::size_t i = 0; i < back.size(); ++i) {
                    const bool inside = i >= guard + offset && i < guard + offset + n;
                    if (!inside && back[i] != F(7) && failures++ < 5)
                        ADD_FAILURE() << "fromPcm" << bits << " wrote outside the buffer: length "
                                      << n << ", offset " << offset;
                    if (inside) {
                        const F want =
                            PcmRule::fromPcm<bits, F>(S::get(o + (i - guard - offset) * S::units));
                        if (FloatBits::bitsOf(back[i]) != FloatBits::bitsOf(want) && failures++ < 5)
                            ADD_FAILURE() << "fromPcm" << bits << ": " << back[i] << ", the rule "
                                          << want << "; length " << n << ", offset " << offset;
                    }
                }
            }
        }
    }
}
TEST(Pcm, BuffersOfEveryLengthAndOffsetFollowTheRule)
{
    checkBuffers<16, float>();
    checkBuffers<24, float>();
    checkBuffers<32, float>();
    checkBuffers<16, double>();
    checkBuffers<24, double>();
    checkBuffers<32, double>();
}

// 24 bits are three bytes, least significant first.
TEST(Pcm, TwentyFourBitSamplesAreLittleEndian)
{
    const float in[2] = {0x123456p-23F, -0x1p-23F};
    unsigned char out[6] = {};
    SI::toPcm24(in, out, 2);
    const unsigned char want[6] = {0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(out, want, 6), 0);
    float back[2] = {};
    SI::fromPcm24(want, back, 2);
    EXPECT_EQ(back[0], in[0]);
    EXPECT_EQ(back[1], in[1]);
}

// Every 16-bit sample to float and double and back is itself, in every mode.
TEST(Pcm, EverySixteenBitSampleComesBack)
{
    std::vector<std::int16_t> samples(65536);
    std::vector<std::int16_t> back(65536);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<int>(i) - 32768);
    std::vector<float> f(65536);
    std::vector<double> d(65536);
    for (const Mode &m : modes) {
        FloatBits::ModeGuard mode(m.mode);
        SI::fromPcm16(samples.data(), f.data(), f.size());
        SI::toPcm16(f.data(), back.data(), back.size());
        EXPECT_EQ(back, samples) << "float, " << m.name;
        SI::fromPcm16(samples.data(), d.data(), d.size());
        SI::toPcm16(d.data(), back.data(), back.size());
        EXPECT_EQ(back, samples) << "double, " << m.name;
    }
}

// FE_INEXACT exactly where a sample within range is not an integer; no
// FE_INVALID for NaNs, infinities or values out of range, but for a signalling
// NaN; fromPcm32 to float inexact where the sample has more than 24 bits.
template <class F> int flagsOf(F x, int bits)
{
    std::int16_t s16 = 0;
    unsigned char s24[3] = {};
    std::int32_t s32 = 0;
    FloatBits::clearFlags();
    if (bits == 16)
        SI::toPcm16(&x, &s16, 1);
    else if (bits == 24)
        SI::toPcm24(&x, s24, 1);
    else
        SI::toPcm32(&x, &s32, 1);
    return FloatBits::raisedFlags();
}
template <class F> void checkFlags()
{
    using S = PcmRule::Specials<F>;
    for (int bits : {16, 24, 32}) {
        for (F x : {F(0), F(1), F(-1), F(0.5), F(1.5), F(-2), F(1e30), S::infinity(),
                    -S::infinity(), S::quietNan(), -S::quietNan()})
            EXPECT_EQ(flagsOf(x, bits), 0) << "toPcm" << bits << "(" << x << ")";
        EXPECT_EQ(flagsOf(F(0x1p-33), bits), FE_INEXACT) << "toPcm" << bits;
        EXPECT_EQ(flagsOf(-F(0x3p-34), bits), FE_INEXACT) << "toPcm" << bits;
        EXPECT_EQ(flagsOf(S::signallingNan(), bits) & FE_INVALID, FE_INVALID) << "toPcm" << bits;
    }
    EXPECT_EQ(flagsOf(F(0x1p-23), 16), FE_INEXACT);
    EXPECT_EQ(flagsOf(F(0x1p-23), 24), 0);
    EXPECT_EQ(flagsOf(F(0x1p-23), 32), 0);
}
TEST(Pcm, RaiseInexactOnlyWhereASampleIsNotAnInteger)
{
    checkFlags<float>();
    checkFlags<double>();
    const std::int32_t exact[] = {16777216, -16777216, 2147483647 - 127, -2147483647 - 1};
    const std::int32_t inexact[] = {16777217, 2147483647};
    float f[4];
    double d[4];
    FloatBits::clearFlags();
    SI::fromPcm32(exact, f, 4);
    SI::fromPcm32(exact, d, 4);
    SI::fromPcm32(inexact, d, 2);
    EXPECT_EQ(FloatBits::raisedFlags(), 0);
    SI::fromPcm32(inexact, f, 2);
    EXPECT_EQ(FloatBits::raisedFlags(), FE_INEXACT);
}

#if __cplusplus >= 201402L
// The constant forms: a table made at compile time, against the run time's.
constexpr float constantInputs[] = {0.0F,         1.0F,         -1.0F,    0.5F,      1.5F,
                                    -1.5F,        1e30F,        0x1p-16F, 0x3p-16F,  -0x3p-16F,
                                    1 - 0x1p-16F, 1 - 0x1p-24F, 0x5p-25F, 0x1p-149F, -0x1p-149F,
                                    0.1F,         -0.7F};
constexpr std::size_t constantCount = sizeof constantInputs / sizeof constantInputs[0];
struct Table {
    std::int16_t s16[constantCount];
    std::int32_t s32[constantCount];
    unsigned char s24[3 * constantCount];
    float back16[constantCount], back24[constantCount], back32[constantCount];
    double backDouble[constantCount];
};
constexpr Table constantTable()
{
    Table t{};
    SI::toPcm16(constantInputs, t.s16, constantCount);
    SI::toPcm24(constantInputs, t.s24, constantCount);
    SI::toPcm32(constantInputs, t.s32, constantCount);
    SI::fromPcm16(t.s16, t.back16, constantCount);
    SI::fromPcm24(t.s24, t.back24, constantCount);
    SI::fromPcm32(t.s32, t.back32, constantCount);
    SI::fromPcm32(t.s32, t.backDouble, constantCount);
    return t;
}
constexpr Table constants = constantTable();
static_assert(constants.s16[1] == 32767 && constants.s16[2] == -32768 && constants.s16[7] == 0,
              "the constant toPcm16");

TEST(Pcm, ConstantFormsGiveTheRunTimeBits)
{
    const Table &c = constants;
    Table r{};
    SI::toPcm16(constantInputs, r.s16, constantCount);
    SI::toPcm24(constantInputs, r.s24, constantCount);
    SI::toPcm32(constantInputs, r.s32, constantCount);
    SI::fromPcm16(r.s16, r.back16, constantCount);
    SI::fromPcm24(r.s24, r.back24, constantCount);
    SI::fromPcm32(r.s32, r.back32, constantCount);
    SI::fromPcm32(r.s32, r.backDouble, constantCount);
    for (std::size_t i = 0; i < constantCount; ++i) {
        EXPECT_EQ(c.s16[i], r.s16[i]) << constantInputs[i];
        EXPECT_EQ(c.s32[i], r.s32[i]) << constantInputs[i];
        EXPECT_EQ(PcmRule::Sample<24>::get(c.s24 + 3 * i), PcmRule::Sample<24>::get(r.s24 + 3 * i))
            << constantInputs[i];
        EXPECT_EQ(FloatBits::bitsOf(c.back16[i]), FloatBits::bitsOf(r.back16[i]));
        EXPECT_EQ(FloatBits::bitsOf(c.back24[i]), FloatBits::bitsOf(r.back24[i]));
        EXPECT_EQ(FloatBits::bitsOf(c.back32[i]), FloatBits::bitsOf(r.back32[i]));
        EXPECT_EQ(FloatBits::bitsOf(c.backDouble[i]), FloatBits::bitsOf(r.backDouble[i]));
        EXPECT_EQ(c.s16[i], PcmRule::toPcm<16>(constantInputs[i])) << constantInputs[i];
    }
}
#endif

} // namespace
