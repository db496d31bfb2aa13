// SPDX-License-Identifier: BSL-1.0
// toHalf, fromHalf, toBfloat16 and fromBfloat16: the edges in each mode with
// the flags they raise, written from IEEE 754 (ties, the largest finite value
// and the overflow beyond it, the subnormals and the minimum normal, where the
// targets' tininess rules differ, NaNs and their payloads); the doubles that a
// rounding through float gets wrong; flush-to-zero; every length 0 to 100 at
// every offset 0 to 15 with guard bytes, equal to the scalar forms and raising
// their flags together; and the constant forms against run time.

#include "../FloatBits.h"
#include "HalfRule.h"
#include "OutOfLine.h"

#include <Stdlib/Intrinsics>

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

namespace SI = Stdlib::Intrinsics;
using FloatBits::modes;

// Whole flag sets, since expectEdges compares them for equality: overflow comes with inexact, and
// underflow is raised only for a tiny result that is also inexact, so UF and OF carry FE_INEXACT
// too.
constexpr int IX = FE_INEXACT;
constexpr int UF = FE_UNDERFLOW | FE_INEXACT;
constexpr int OF = FE_OVERFLOW | FE_INEXACT;
constexpr int IV = FE_INVALID;
// Tiny after rounding on x86-64; before it, on AArch64, also these.
constexpr int TX = HalfRule::afterRounding ? IX : UF;

// An argument, as bits, and each mode's result and flags (to nearest,
// downward, upward, toward zero).
template <class Bits> struct Edge {
    // Kept as bits so that a row can name a NaN's payload, a signalling NaN or a subnormal
    // exactly.
    Bits argument;
    // Indexed by the same m as FloatBits::modes in expectEdges, so the two orders must stay in
    // step.
    std::uint16_t bits[4];
    int flags[4];
};
// For rows that are the same in the four modes: exact results, infinities and NaNs, or flags that
// no mode changes. The braces are part of the expansion, so it stands where an array's initializer
// does.
#define STDLIB_TEST_ALL(v)                                                                         \
    {                                                                                              \
        v, v, v, v                                                                                 \
    }

// Halves just under 65536 are 32 apart. 65519 is 15 above 65504, so only upward leaves the range;
// 65520 is the tie, and the even neighbour is infinity. For tininess after rounding, 11 digits
// without an exponent limit count: 2^-14 - 2^-26 is then a tie that goes to 2^-14, not tiny, so
// TX. One float below it rounds to 2^-14 - 2^-25, tiny, though the result delivered is 0x0400 all
// the same.
const Edge<std::uint32_t> floatToHalf[] = {
    {0x3F800000, STDLIB_TEST_ALL(0x3C00), STDLIB_TEST_ALL(0)},           // 1
    {0x3F801000, {0x3C00, 0x3C00, 0x3C01, 0x3C00}, STDLIB_TEST_ALL(IX)}, // 1 + 2^-11, a tie
    {0x3F803000, {0x3C02, 0x3C01, 0x3C02, 0x3C01}, STDLIB_TEST_ALL(IX)}, // 1 + 3 * 2^-11
    {0xBF801000, {0xBC00, 0xBC01, 0xBC00, 0xBC00}, STDLIB_TEST_ALL(IX)}, // -(1 + 2^-11)
    {0x477FE000, STDLIB_TEST_ALL(0x7BFF), STDLIB_TEST_ALL(0)},           // 65504
    {0x477FEF00, {0x7BFF, 0x7BFF, 0x7C00, 0x7BFF}, {IX, IX, OF, IX}},    // 65519
    {0x477FF000, {0x7C00, 0x7BFF, 0x7C00, 0x7BFF}, {OF, IX, OF, IX}},    // 65520
    {0x501502F9, {0x7C00, 0x7BFF, 0x7C00, 0x7BFF}, STDLIB_TEST_ALL(OF)}, // 1e10
    {0xD01502F9, {0xFC00, 0xFC00, 0xFBFF, 0xFBFF}, STDLIB_TEST_ALL(OF)}, // -1e10
    {0x33800000, STDLIB_TEST_ALL(0x0001), STDLIB_TEST_ALL(0)},           // 2^-24
    {0x33000000, {0x0000, 0x0000, 0x0001, 0x0000}, STDLIB_TEST_ALL(UF)}, // 2^-25, a tie
    {0x33400000, {0x0001, 0x0000, 0x0001, 0x0000}, STDLIB_TEST_ALL(UF)}, // 3 * 2^-26
    {0xB3400000, {0x8001, 0x8001, 0x8000, 0x8000}, STDLIB_TEST_ALL(UF)}, // -3 * 2^-26
    {0x38800000, STDLIB_TEST_ALL(0x0400), STDLIB_TEST_ALL(0)},           // 2^-14
    {0x387FF000, {0x0400, 0x03FF, 0x0400, 0x03FF}, {TX, UF, TX, UF}},    // 2^-14 (1 - 2^-12)
    {0x387FEFFF, {0x0400, 0x03FF, 0x0400, 0x03FF}, {UF, UF, TX, UF}},    // just below it
    {0x00000001, {0x0000, 0x0000, 0x0001, 0x0000}, STDLIB_TEST_ALL(UF)}, // 2^-149
    {0x80000000, STDLIB_TEST_ALL(0x8000), STDLIB_TEST_ALL(0)},           // -0
    {0x7F800000, STDLIB_TEST_ALL(0x7C00), STDLIB_TEST_ALL(0)},           // inf
    {0xFF800000, STDLIB_TEST_ALL(0xFC00), STDLIB_TEST_ALL(0)},           // -inf
    {0x7FC12345, STDLIB_TEST_ALL(0x7E09), STDLIB_TEST_ALL(0)},           // the payload's top
    {0x7F800001, STDLIB_TEST_ALL(0x7E00), STDLIB_TEST_ALL(IV)},          // signalling
    {0xFF900000, STDLIB_TEST_ALL(0xFE80), STDLIB_TEST_ALL(IV)},          // its sign and payload
};
// Arguments that float cannot hold. 65520 - ulp gives 65504 to nearest, but would become 65520 in
// float and then infinity. The NaN keeps the top ten bits of its fraction, 0x115, and gains the
// quiet bit 0x200: 0x7C00 + 0x315 = 0x7F15.
const Edge<std::uint64_t> doubleToHalf[] = {
    {0x3FF0020000010000, {0x3C01, 0x3C00, 0x3C01, 0x3C00}, STDLIB_TEST_ALL(IX)}, // 1+2^-11+2^-36
    {0x3FF0060000000001, {0x3C02, 0x3C01, 0x3C02, 0x3C01}, STDLIB_TEST_ALL(IX)}, // 1+3*2^-11+ulp
    {0x3E60000000000001, {0x0001, 0x0000, 0x0001, 0x0000}, STDLIB_TEST_ALL(UF)}, // 2^-25 + ulp
    {0x40EFFDFFFFFFFFFF, {0x7BFF, 0x7BFF, 0x7C00, 0x7BFF}, {IX, IX, OF, IX}},    // 65520 - ulp
    {0x7E37E43C8800759C, {0x7C00, 0x7BFF, 0x7C00, 0x7BFF}, STDLIB_TEST_ALL(OF)}, // 1e300
    {0x01A56E1FC2F8F359, {0x0000, 0x0000, 0x0001, 0x0000}, STDLIB_TEST_ALL(UF)}, // 1e-300
    {0x0000000000000001, {0x0000, 0x0000, 0x0001, 0x0000}, STDLIB_TEST_ALL(UF)}, // 2^-1074
    {0x7FF4560000000001, STDLIB_TEST_ALL(0x7F15), STDLIB_TEST_ALL(IV)},          // signalling
};
// bfloat16 is the upper half of a float, so the low 16 bits decide the rounding and 0x8000 there
// is a tie: 0x3F808000 goes to the even 0x3F80, 0x3F818000 to the even 0x3F82. FLT_MAX has 0xFFFF
// there and carries into infinity. Float's subnormals are bfloat16's as well, so 0x00010000 is
// exactly 0x0001.
const Edge<std::uint32_t> floatToBfloat16[] = {
    {0x3F800000, STDLIB_TEST_ALL(0x3F80), STDLIB_TEST_ALL(0)},           // 1
    {0x3F808000, {0x3F80, 0x3F80, 0x3F81, 0x3F80}, STDLIB_TEST_ALL(IX)}, // 1 + 2^-8, a tie
    {0x3F818000, {0x3F82, 0x3F81, 0x3F82, 0x3F81}, STDLIB_TEST_ALL(IX)}, // 1 + 3 * 2^-8
    {0x7F7FFFFF, {0x7F80, 0x7F7F, 0x7F80, 0x7F7F}, {OF, IX, OF, IX}},    // FLT_MAX
    {0xFF7FFFFF, {0xFF80, 0xFF80, 0xFF7F, 0xFF7F}, {OF, OF, IX, IX}},    // -FLT_MAX
    {0x00000001, {0x0000, 0x0000, 0x0001, 0x0000}, STDLIB_TEST_ALL(UF)}, // 2^-149
    {0x00008000, {0x0000, 0x0000, 0x0001, 0x0000}, STDLIB_TEST_ALL(UF)}, // 2^-134, a tie
    {0x00018000, {0x0002, 0x0001, 0x0002, 0x0001}, STDLIB_TEST_ALL(UF)}, // 3 * 2^-134
    {0x00010000, STDLIB_TEST_ALL(0x0001), STDLIB_TEST_ALL(0)},           // 2^-133
    {0x007FC000, {0x0080, 0x007F, 0x0080, 0x007F}, {TX, UF, TX, UF}},    // the threshold
    {0x007FBFFF, {0x0080, 0x007F, 0x0080, 0x007F}, {UF, UF, TX, UF}},    // just below it
    {0x7FC12345, STDLIB_TEST_ALL(0x7FC1), STDLIB_TEST_ALL(0)},           // quiet
    {0x7F800001, STDLIB_TEST_ALL(0x7FC0), STDLIB_TEST_ALL(IV)},          // signalling
};
// 2^128 - 2^100 lies above FLT_MAX but below 2^128: cut to 8 digits it is still the largest finite
// value, so downward and toward zero raise only inexact, while 1e300 overflows in each mode.
const Edge<std::uint64_t> doubleToBfloat16[] = {
    {0x3FF0100000010000, {0x3F81, 0x3F80, 0x3F81, 0x3F80}, STDLIB_TEST_ALL(IX)}, // 1+2^-8+2^-36
    {0x3790000000000001, {0x0001, 0x0000, 0x0001, 0x0000}, STDLIB_TEST_ALL(UF)}, // 2^-134 + ulp
    {0x7E37E43C8800759C, {0x7F80, 0x7F7F, 0x7F80, 0x7F7F}, STDLIB_TEST_ALL(OF)}, // 1e300
    {0x47EFFFFFF0000000, {0x7F80, 0x7F7F, 0x7F80, 0x7F7F}, {OF, IX, OF, IX}},    // 2^128 - 2^100
    {0x7FF4560000000001, STDLIB_TEST_ALL(0x7FE2), STDLIB_TEST_ALL(IV)},          // signalling
};
#undef STDLIB_TEST_ALL

using namespace OutOfLine;

// convert takes the argument's bits and returns the narrow bits; the scalar and the array forms
// both fit through it, so they share the tables.
template <class Bits, class Convert>
void expectEdges(const char *what, const Edge<Bits> *edges, std::size_t n, Convert convert)
{
    for (std::size_t m = 0; m < 4; ++m) {
        // Lives for one pass over the table, so each conversion in the pass runs in this mode.
        const FloatBits::ModeGuard mode(modes[m].mode);
        for (std::size_t i = 0; i < n; ++i) {
            // The flags are sticky: without this, one raised by an earlier edge would be counted
            // for this one.
            FloatBits::clearFlags();
            const std::uint16_t r = convert(edges[i].argument);
            // Read before the checks below, so that nothing they compute or print can add a flag.
            const int flags = FloatBits::raisedFlags();
            EXPECT_EQ(r, edges[i].bits[m])
                << what << "(0x" << std::hex << edges[i].argument << ") " << modes[m].name;
            EXPECT_EQ(flags, edges[i].flags[m])
                << what << "(0x" << std::hex << edges[i].argument << ") " << modes[m].name;
        }
    }
}

// The width of the bits carries the argument's type: 32 bits make a float and 64 a double, which
// picks the overload of halfOf or bfloat16Of.
TEST(Half, EdgesInEveryModeWithTheirFlags)
{
    expectEdges("toHalf", floatToHalf, std::size(floatToHalf),
                [](std::uint32_t b) { return halfOf(FloatBits::fromBits(b)); });
    expectEdges("toHalf", doubleToHalf, std::size(doubleToHalf),
                [](std::uint64_t b) { return halfOf(FloatBits::fromBits(b)); });
    expectEdges("toBfloat16", floatToBfloat16, std::size(floatToBfloat16),
                [](std::uint32_t b) { return bfloat16Of(FloatBits::fromBits(b)); });
    expectEdges("toBfloat16", doubleToBfloat16, std::size(doubleToBfloat16),
                [](std::uint64_t b) { return bfloat16Of(FloatBits::fromBits(b)); });
}

// The edges also hold in the array forms, one at a time and together.
TEST(Half, ArrayFormsGiveTheEdges)
{
    // With a count of 1 the array form raises this edge's flags alone, so the scalar table applies
    // unchanged.
    expectEdges("toHalf[]", floatToHalf, std::size(floatToHalf), [](std::uint32_t b) {
        const float x = FloatBits::fromBits(b);
        // Preset, so that a form that writes nothing fails at each edge with a nonzero result.
        std::uint16_t r = 0;
        halvesOf(&x, &r, 1);
        return r;
    });
    // The two tables not used here reach the array forms in BuffersOfEveryLengthAndOffset.
    expectEdges("toBfloat16[]", doubleToBfloat16, std::size(doubleToBfloat16), [](std::uint64_t b) {
        const double x = FloatBits::fromBits(b);
        std::uint16_t r = 0;
        bfloat16sOf(&x, &r, 1);
        return r;
    });
}

// 1 + 2^-11 + 2^-36 rounds to float as 1 + 2^-11, a tie that float then rounds
// to 1: the direct rounding is 1 + 2^-10.
TEST(Half, DoublesRoundOnceNotThroughFloat)
{
    const double x = 1 + 0x1p-11 + 0x1p-36;
    // Shows that the way through float does give another answer, so that the next check can tell
    // the two apart.
    EXPECT_EQ(halfOf(static_cast<double>(static_cast<float>(x))), 0x3C00);
    EXPECT_EQ(halfOf(x), 0x3C01);
    // The same for bfloat16, whose units above 1 are 2^-7: 1 + 2^-8 is the tie, and the 2^-36 that
    // float drops lifts y above it.
    const double y = 1 + 0x1p-8 + 0x1p-36;
    EXPECT_EQ(bfloat16Of(static_cast<float>(y)), 0x3F80);
    EXPECT_EQ(bfloat16Of(y), 0x3F81);
}

// Every half and bfloat16 back: exact, a signalling NaN quiet with FE_INVALID.
TEST(Half, EveryValueComesBackExactly)
{
    // The counter is wider than 16 bits because a std::uint16_t would wrap to 0 before it reached
    // 65536.
    for (unsigned v = 0; v < 65536; ++v) {
        const auto h = static_cast<std::uint16_t>(v);
        for (const HalfRule::Narrow *n : {&HalfRule::half, &HalfRule::bfloat16}) {
            FloatBits::clearFlags();
            // The address of the format picks the conversion, so the loop must go over HalfRule's
            // own objects, not copies.
            const float f = n == &HalfRule::half ? fromHalfOf(h) : fromBfloat16Of(h);
            const int flags = FloatBits::raisedFlags();
            // Compared as bits: a NaN is unequal to itself, and -0 equals 0, so a comparison of
            // floats would fail on the one and miss the other. ASSERT ends the test at the first
            // difference instead of reporting thousands.
            ASSERT_EQ(FloatBits::bitsOf(f), FloatBits::bitsOf(HalfRule::widen(h, *n)))
                << std::hex << v << (n == &HalfRule::half ? " half" : " bfloat16");
            ASSERT_EQ(flags, HalfRule::widenFlags(h, *n).flags) << std::hex << v;
        }
    }
    // Written out, independent of HalfRule::widen: the half's fraction 1 moves up 13 bits to
    // 0x2000 and the quiet bit 0x400000 joins it. For bfloat16 the 1 moves up 16 bits, to 0x10000,
    // and the sign stays.
    EXPECT_EQ(FloatBits::bitsOf(fromHalfOf(0x7C01)), 0x7FC02000U);
    EXPECT_EQ(FloatBits::bitsOf(fromBfloat16Of(0xFF81)), 0xFFC10000U);
    // The smallest half is a normal float, but the smallest bfloat16, 2^-133, is a subnormal one,
    // so that is compared by its bits.
    EXPECT_EQ(fromHalfOf(0x0001), 0x1p-24F);
    EXPECT_EQ(FloatBits::bitsOf(fromBfloat16Of(0x0001)), 0x00010000U);
}

// Flush-to-zero: the results are never flushed; subnormal arguments count as
// zero where the target reads them as zero (x86-64's DAZ, AArch64's FZ), as
// VCVTPS2PH and FCVT do.
class Flushing {
public:
    // inputs true makes subnormal arguments read as zero; false flushes only results, which x86-64
    // can set apart. AArch64's FZ bit covers both, so there false leaves the register as it was.
    explicit Flushing(bool inputs)
    {
#if defined(__x86_64__)
        // MXCSR also holds the rounding mode, so the new bit is joined to the saved value and a
        // mode set earlier stays in force.
        saved_ = _mm_getcsr();
        _mm_setcsr(saved_ | (inputs ? 0x40U : 0x8000U));
#else
        __asm__ __volatile__("mrs %0, fpcr" : "=r"(saved_));
        if (inputs)
            __asm__ __volatile__("msr fpcr, %0" : : "r"(saved_ | (1UL << 24)));
#endif
    }
    // A copy's destructor would write the saved register a second time, perhaps after another
    // change of it.
    Flushing(const Flushing &) = delete;
    Flushing &operator=(const Flushing &) = delete;
#if defined(__x86_64__)
    ~Flushing()
    {
        // Puts back the whole of MXCSR, its sticky flags included, so flags raised there during
        // the object's life must be read before it ends.
        _mm_setcsr(saved_);
    }

private:
    unsigned saved_;
#else
    ~Flushing()
    {
        // Only the control register: AArch64 keeps its sticky flags in FPSR, which this does not
        // touch.
        __asm__ __volatile__("msr fpcr, %0" : : "r"(saved_));
    }

private:
    unsigned long saved_;
#endif
};

TEST(Half, SubnormalResultsAreKeptAndArgumentsFollowTheTarget)
{
    // Upward, the smallest positive argument would give 0x0001, so a 0x0000 below proves that it
    // was read as zero and not merely rounded down. It is built before the Flushing objects and so
    // outlives them, and they save and restore a register that already has this mode.
    const FloatBits::ModeGuard up(FE_UPWARD);
    {
        // In a block of its own, so that its setting is undone before the one for arguments is
        // made.
        const Flushing results(false);
        EXPECT_EQ(halfOf(0x1p-24F), 0x0001);
        EXPECT_EQ(halfOf(0x1p-24), 0x0001);
        // The literal is a double, and normal as one: only the result is subnormal. As a float the
        // argument would be subnormal too.
        EXPECT_EQ(bfloat16Of(0x1p-133), 0x0001);
        EXPECT_EQ(fromHalfOf(0x0001), 0x1p-24F);
        EXPECT_EQ(FloatBits::bitsOf(fromBfloat16Of(0x0001)), 0x00010000U);
    }
    const Flushing arguments(true);
    // Cleared once for the four conversions that follow; as flags are sticky, the single read
    // after them covers them all.
    FloatBits::clearFlags();
    EXPECT_EQ(halfOf(FloatBits::fromBits(std::uint32_t{1})), 0x0000);
    EXPECT_EQ(halfOf(FloatBits::fromBits(std::uint64_t{1})), 0x0000);
    // -2^-133 is exactly 0x8001 in bfloat16, so 0x8000 shows that the argument became zero and
    // that the zero kept its sign.
    EXPECT_EQ(bfloat16Of(FloatBits::fromBits(std::uint32_t{0x80010000})), 0x8000);
    EXPECT_EQ(bfloat16Of(FloatBits::fromBits(std::uint64_t{1})), 0x0000);
    // A zero converts exactly, so not even inexact may be raised.
    EXPECT_EQ(FloatBits::raisedFlags(), 0);
    // 2^-126 is the smallest normal float, the first value above those that are read as zero.
    EXPECT_EQ(bfloat16Of(0x1p-126F), 0x0080); // a normal argument is not touched
}

// Every length 0 to 100 at each offset 0 to 15 with guard bytes around the
// output; each result the scalar form's, the flags those of the scalar calls
// together.
template <class In, class Out, class Array, class Scalar>
void expectBuffers(const char *what, const std::vector<In> &values, Array array, Scalar scalar)
{
    // In bytes, on each side of the output. Being 16, it leaves the alignment of the output at
    // offset 0, modulo 16, that of the vector's data.
    constexpr std::size_t guard = 16;
    constexpr std::size_t maxOffset = 16;
    constexpr std::size_t maxLength = 100;
    for (const FloatBits::Mode &m : modes) {
        const FloatBits::ModeGuard mode(m.mode);
        for (std::size_t offset = 0; offset < maxOffset; ++offset) {
            for (std::size_t n = 0; n <= maxLength; ++n) {
                // maxOffset elements more than n, so that offset + n is within the vector, and the
                // vector is not empty even for n 0.
                std::vector<In> in(maxOffset + n);
                // Steps of 7 set unlike values side by side, and the offset shifts the start:
                // offset 0 takes values 0, 7, 14 and offset 1 takes 1, 8, 15, modulo the table's
                // size.
                for (std::size_t i = 0; i < n; ++i)
                    in[offset + i] = values[(i * 7 + offset) % values.size()];
                std::vector<unsigned char> out(2 * guard + sizeof(Out) * (maxOffset + n), 0x5A);
                // The offset counts elements, not bytes: offset 1 is 2 bytes for std::uint16_t and
                // 4 for float, so the pointer stays aligned for its type.
                Out *o = reinterpret_cast<Out *>(out.data() + guard) + offset;
                FloatBits::clearFlags();
                array(in.data() + offset, o, n);
                // Taken before the scalar calls below, which clear the flags.
                const int flags = FloatBits::raisedFlags();
                // Stays 0 for n 0, so a call with no elements must raise nothing.
                int expectedFlags = 0;
                for (std::size_t i = 0; i < n; ++i) {
                    // Cleared for each element and gathered with or: the result is the union of
                    // the elements' flags, whatever order the array form works in.
                    FloatBits::clearFlags();
                    const Out s = scalar(in[offset + i]);
                    expectedFlags |= FloatBits::raisedFlags();
                    // Compared as bytes, so that NaN payloads and the sign of zero count.
                    unsigned char got[sizeof(Out)];
                    unsigned char want[sizeof(Out)];
                    std::memcpy(got, o + i, sizeof got);
                    std::memcpy(want, &s, sizeof want);
                    ASSERT_EQ(std::memcmp(got, want, sizeof got), 0)
                        << what << " " << m.name << " n " << n << " offset " << offset << " i "
                        << i;
                }
                ASSERT_EQ(flags, expectedFlags) << what << " " << m.name << " n " << n;
                const auto *start = reinterpret_cast<const unsigned char *>(o);
                // Bytes outside the n results must still be 0x5A. For float at offset 2 with n 3,
                // the results take bytes 24 to 35 of 108; bytes 0 to 23 and 36 to 107 are checked.
                for (std::size_t i = 0; i < out.size(); ++i) {
                    if (out.data() + i < start || out.data() + i >= start + sizeof(Out) * n) {
                        ASSERT_EQ(out[i], 0x5A) << what << " wrote outside, n " << n << " offset "
                                                << offset << " byte " << i;
                    }
                }
            }
        }
    }
}

// Float must be given by the caller, as no parameter mentions it; Bits and n come from the table
// itself.
template <class Float, class Bits, std::size_t n>
std::vector<Float> valuesOf(const Edge<Bits> (&edges)[n])
{
    std::vector<Float> v;
    for (const Edge<Bits> &e : edges)
        v.push_back(FloatBits::fromBits(e.argument));
    // Two ordinary values among the edges: 0.1 is inexact in both narrow formats, -3.75 exact.
    v.push_back(Float(0.1));
    v.push_back(Float(-3.75));
    return v;
}

TEST(Half, BuffersOfEveryLengthAndOffset)
{
    const std::vector<float> floats = valuesOf<float>(floatToHalf);
    const std::vector<float> floatsB = valuesOf<float>(floatToBfloat16);
    const std::vector<double> doubles = valuesOf<double>(doubleToHalf);
    const std::vector<double> doublesB = valuesOf<double>(doubleToBfloat16);
    std::vector<std::uint16_t> narrow;
    // 262 values, from 0 to 65511, spread over signs, exponents and fractions; the whole range at
    // each length and offset would take far longer.
    for (unsigned v = 0; v < 65536; v += 251)
        narrow.push_back(static_cast<std::uint16_t>(v));
    // A signalling NaN of each format, 0x7C01 for half and 0x7F81 for bfloat16, so that FE_INVALID
    // is met among the buffers.
    narrow.push_back(0x7C01);
    narrow.push_back(0x7F81);
    using U16 = std::uint16_t;
    // Lambdas, because halvesOf and halfOf are overloaded, and a bare name would not tell the
    // template which one is meant.
    expectBuffers<float, U16>(
        "toHalf(float)", floats, [](const float *i, U16 *o, std::size_t n) { halvesOf(i, o, n); },
        [](float x) { return halfOf(x); });
    expectBuffers<double, U16>(
        "toHalf(double)", doubles,
        [](const double *i, U16 *o, std::size_t n) { halvesOf(i, o, n); },
        [](double x) { return halfOf(x); });
    expectBuffers<float, U16>(
        "toBfloat16(float)", floatsB,
        [](const float *i, U16 *o, std::size_t n) { bfloat16sOf(i, o, n); },
        [](float x) { return bfloat16Of(x); });
    expectBuffers<double, U16>(
        "toBfloat16(double)", doublesB,
        [](const double *i, U16 *o, std::size_t n) { bfloat16sOf(i, o, n); },
        [](double x) { return bfloat16Of(x); });
    expectBuffers<U16, float>(
        "fromHalf", narrow, [](const U16 *i, float *o, std::size_t n) { floatsOfHalves(i, o, n); },
        [](U16 h) { return fromHalfOf(h); });
    expectBuffers<U16, float>(
        "fromBfloat16", narrow,
        [](const U16 *i, float *o, std::size_t n) { floatsOfBfloat16s(i, o, n); },
        [](U16 h) { return fromBfloat16Of(h); });
}

#if __cplusplus >= 201402L
// The constant forms: the rule to nearest, the same bits as run time.
struct Constant {
    std::uint16_t half, bfloat16, halfOfDouble, bfloat16OfDouble;
    float back;
};
// The initializers follow the order of Constant's members, so a change in one must be made in the
// other.
constexpr Constant constantOf(float x, double d, std::uint16_t h)
{
    return {SI::toHalf(x), SI::toBfloat16(x), SI::toHalf(d), SI::toBfloat16(d), SI::fromHalf(h)};
}
// constexpr makes the compiler evaluate these calls; one that it could not evaluate would fail the
// build.
constexpr Constant constants[] = {
    constantOf(1.0F, 1 + 0x1p-11 + 0x1p-36, 0x3C00),
    constantOf(0.1F, 0.1, 0x0001),
    constantOf(-65504.0F, -0x1p-20, 0x7BFF),
    constantOf(0x1p-14F, 0x1.8p-20, 0x8400),
};
// The same double is 0x3C01 as a half but 0x3F80 as a bfloat16: 2^-11 is far below half of
// bfloat16's unit of 2^-7 above 1.
static_assert(constants[0].half == 0x3C00 && constants[0].halfOfDouble == 0x3C01 &&
                  constants[0].bfloat16OfDouble == 0x3F80 && constants[0].back == 1.0F,
              "toHalf and toBfloat16 of 1 and of 1 + 2^-11 + 2^-36");
// 0.1 is 1.6 * 2^-4. For half, 0.6 * 1024 = 614.4 rounds to 0x266, joined to the exponent's
// 0x2C00. For bfloat16, 0.6 * 128 = 76.8 rounds to 0x4D, joined to 0x3D80.
static_assert(constants[1].half == 0x2E66 && constants[1].bfloat16 == 0x3DCD &&
                  constants[1].back == 0x1p-24F,
              "0.1 to half and bfloat16; the smallest half back");
static_assert(SI::fromBfloat16(0x3F81) == 1 + 0x1p-7F, "bfloat16 back");

TEST(Half, ConstantFormsAreRunTimesBits)
{
    // The arguments of constants again, in the same order: row i of each array must match
    // constants[i].
    const float x[] = {1.0F, 0.1F, -65504.0F, 0x1p-14F};
    const double d[] = {1 + 0x1p-11 + 0x1p-36, 0.1, -0x1p-20, 0x1.8p-20};
    const std::uint16_t h[] = {0x3C00, 0x0001, 0x7BFF, 0x8400};
    for (std::size_t i = 0; i < std::size(constants); ++i) {
        // Read through volatile, so that the compiler cannot fold the conversion and compare the
        // constant form with itself.
        const float volatile vx = x[i];
        const double volatile vd = d[i];
        EXPECT_EQ(constants[i].half, SI::toHalf(vx)) << i;
        EXPECT_EQ(constants[i].bfloat16, SI::toBfloat16(vx)) << i;
        EXPECT_EQ(constants[i].halfOfDouble, SI::toHalf(vd)) << i;
        EXPECT_EQ(constants[i].bfloat16OfDouble, SI::toBfloat16(vd)) << i;
        EXPECT_EQ(FloatBits::bitsOf(constants[i].back), FloatBits::bitsOf(SI::fromHalf(h[i]))) << i;
    }
}
#endif

} // namespace
