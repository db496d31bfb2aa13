// SPDX-License-Identifier: BSL-1.0
// Loops over ours as a vectorising build compiles them (-O3 -fno-math-errno):
// their results are the same bits as the scalar references, in every rounding
// mode, over a sample of every 251st float input (17 million) and of doubles at
// every exponent. codegen.vectorised proves that the square roots are
// vectorised, and that a vectorised rounding keeps its immediate.

#include "../FloatBits.h"
#include "../RoundReference.h"

#include <Stdlib/Intrinsics>

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

extern "C" {

// Runs plain loops over the Stdlib::Intrinsics functions and compares their output, bit for bit,
// with references worked out one value at a time. The loops have C linkage, and the rounding ones
// are gathered in a table that also tells which direction to expect of each. The fixture sets the
// rounding mode given by its parameter before a test body and goes back to nearest afterwards.
// Both tests fill a chunk of inputs, pass it through the loops and check each element, accepting
// any NaN where a NaN is due.
void sqrtLoopFloat(float *out, const float *in, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = Stdlib::Intrinsics::sqrt(in[i]);
}

void sqrtLoopDouble(double *out, const double *in, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = Stdlib::Intrinsics::sqrt(in[i]);
}

void roundLoopFloat(float *out, const float *in, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = Stdlib::Intrinsics::round(in[i]);
}

void roundLoopDouble(double *out, const double *in, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = Stdlib::Intrinsics::round(in[i]);
}

// And a loop over each other rounding.
#define STDLIB_TEST_LOOPS(function)                                                                \
    void function##LoopFloat(float *out, const float *in, int n)                                   \
    {                                                                                              \
        for (int i = 0; i < n; ++i)                                                                \
            out[i] = Stdlib::Intrinsics::function(in[i]);                                          \
    }                                                                                              \
    void function##LoopDouble(double *out, const double *in, int n)                                \
    {                                                                                              \
        for (int i = 0; i < n; ++i)                                                                \
            out[i] = Stdlib::Intrinsics::function(in[i]);                                          \
    }
// Each use defines two functions, here floorLoopFloat and floorLoopDouble, which the table of
// rounding loops refers to by name.
STDLIB_TEST_LOOPS(floor)
STDLIB_TEST_LOOPS(ceil)
STDLIB_TEST_LOOPS(trunc)
STDLIB_TEST_LOOPS(nearbyint)
STDLIB_TEST_LOOPS(rint)
#undef STDLIB_TEST_LOOPS
}

namespace {

using namespace FloatBits;

// Scalar references, kept out of the vectoriser's reach.
__attribute__((noinline)) std::uint32_t referenceSqrt(float x)
{
    // Rounding twice does no harm here: double's 53 bits exceed twice float's 24 by enough for a
    // root, and in a directed mode both steps go the same way. The volatile store keeps the two
    // steps apart.
    volatile double root = std::sqrt(static_cast<double>(x)); // correctly rounded, then narrowed
    return bitsOf(static_cast<float>(root));
}

__attribute__((noinline)) std::uint64_t referenceSqrt(double x)
{
    // No wider type is used for double, so this shows that loop and scalar call agree, not that
    // the root itself is right. volatile forces a real load and keeps the call from being folded.
    volatile double in = x;
    volatile double root = Stdlib::Intrinsics::sqrt(in); // the scalar form, proven elsewhere
    return bitsOf(static_cast<double>(root));
}

// The roundings' loops, and the direction each takes in a mode.
struct RoundingLoops {
    const char *name;
    void (*floats)(float *, const float *, int);
    void (*doubles)(double *, const double *, int);
    bool followsMode;
    // Read only when followsMode is false; for nearbyint and rint the entry in the table has no
    // effect.
    RoundReference::Direction direction;

    [[nodiscard]] RoundReference::Direction in(int mode) const
    {
        // With FE_UPWARD, rint takes its direction from the mode, while floor still answers down.
        return followsMode ? RoundReference::directionOf(mode) : direction;
    }
};

// round is listed as toEven, so 2.5 is expected to give 2, unlike std::round, which gives 3.
const RoundingLoops roundingLoops[] = {
    {"round", roundLoopFloat, roundLoopDouble, false, RoundReference::Direction::toEven},
    {"floor", floorLoopFloat, floorLoopDouble, false, RoundReference::Direction::down},
    {"ceil", ceilLoopFloat, ceilLoopDouble, false, RoundReference::Direction::up},
    {"trunc", truncLoopFloat, truncLoopDouble, false, RoundReference::Direction::towardZero},
    {"nearbyint", nearbyintLoopFloat, nearbyintLoopDouble, true, RoundReference::Direction::toEven},
    {"rint", rintLoopFloat, rintLoopDouble, true, RoundReference::Direction::toEven},
};

class Vectorised : public testing::TestWithParam<Mode> {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no comparison runs in a
    // mode that could not be set.
    void SetUp() override { ASSERT_EQ(std::fesetround(GetParam().mode), 0); }
    // The mode outlives the test in its thread and would otherwise carry over into whatever runs
    // next.
    void TearDown() override { std::fesetround(FE_TONEAREST); }
};

constexpr std::size_t chunk = 4096;
constexpr int chunkLength = static_cast<int>(chunk);

TEST_P(Vectorised, FloatLoopsGiveTheScalarBits)
{
    std::vector<float> in(chunk);
    std::vector<float> roots(chunk);
    std::vector<float> rounded(chunk);
    int mismatches = 0;
    // Returns true on the tenth mismatch, counted over all the functions together, and the caller
    // then gives up. This keeps a broad failure from printing millions of lines.
    auto mismatch = [&mismatches](const char *what, std::uint32_t b, std::uint32_t got) {
        ADD_FAILURE() << what << " of 0x" << std::hex << b << " gave 0x" << got;
        return ++mismatches == 10;
    };
    // 64 bits wide so that it can pass 2^32 and end the loop; a 32-bit counter would wrap and
    // never get there.
    std::uint64_t x = 0;
    while (x < (std::uint64_t{1} << 32)) {
        for (float &v : in) {
            // The last chunk runs past 2^32 partway through, and the cast then wraps: 17111424 *
            // 251 becomes pattern 128. Those extra inputs are still valid, so the chunk stays
            // full.
            v = fromBits(static_cast<std::uint32_t>(x));
            x += 251;
        }
        sqrtLoopFloat(roots.data(), in.data(), chunkLength);
        for (std::size_t i = 0; i < chunk; ++i) {
            const std::uint32_t b = bitsOf(in[i]);
            // The comparison is strict because 0x80000000 is -0, whose root is -0 and not a NaN.
            // Patterns above it are negative numbers or NaNs.
            const bool nanRoot = isNan(b) || b > 0x80000000U;
            const std::uint32_t root = bitsOf(roots[i]);
            if ((nanRoot ? !isNan(root) : root != referenceSqrt(in[i])) &&
                mismatch("sqrt", b, root))
                return;
        }
        for (const RoundingLoops &r : roundingLoops) {
            r.floats(rounded.data(), in.data(), chunkLength);
            const RoundReference::Direction direction = r.in(GetParam().mode);
            for (std::size_t i = 0; i < chunk; ++i) {
                const std::uint32_t b = bitsOf(in[i]);
                const std::uint32_t got = bitsOf(rounded[i]);
                if ((isNan(b) ? !isNan(got)
                              : got != RoundReference::roundToIntegral(b, direction)) &&
                    mismatch(r.name, b, got))
                    return;
            }
        }
    }
}

TEST_P(Vectorised, DoubleLoopsGiveTheScalarBits)
{
    // The fixed seed gives the same inputs in every run and every mode, so a failure can be
    // reproduced.
    std::mt19937_64 random(7);
    std::vector<double> in(chunk);
    std::vector<double> roots(chunk);
    std::vector<double> rounded(chunk);
    // Covers all 2048 exponent fields: 0 gives zeros and subnormals, 0x7FF infinities and NaNs.
    // The mask keeps a random sign and 52 fraction bits and clears the field that the shifted
    // exponent then fills.
    for (std::uint64_t exponent = 0; exponent < 0x800; ++exponent) {
        for (double &v : in)
            v = fromBits((random() & 0x800FFFFFFFFFFFFFU) | (exponent << 52));
        sqrtLoopDouble(roots.data(), in.data(), chunkLength);
        for (std::size_t i = 0; i < chunk; ++i) {
            const std::uint64_t b = bitsOf(in[i]);
            const std::uint64_t root = bitsOf(roots[i]);
            const std::uint64_t want = referenceSqrt(in[i]);
            // Whether a NaN is due is asked of the reference, since negative inputs give one too.
            // Unlike the float test, this stops at the first mismatch.
            ASSERT_TRUE(isNan(want) ? isNan(root) : root == want) << std::hex << b;
        }
        for (const RoundingLoops &r : roundingLoops) {
            r.doubles(rounded.data(), in.data(), chunkLength);
            const RoundReference::Direction direction = r.in(GetParam().mode);
            for (std::size_t i = 0; i < chunk; ++i) {
                const std::uint64_t b = bitsOf(in[i]);
                const std::uint64_t got = bitsOf(rounded[i]);
                // Here the input decides, as rounding yields a NaN only from a NaN.
                ASSERT_TRUE(isNan(b) ? isNan(got)
                                     : got == RoundReference::roundToIntegral(b, direction))
                    << r.name << " of 0x" << std::hex << b;
            }
        }
    }
}

// Both tests run once for each entry of modes, so the whole float sweep is repeated for every one.
INSTANTIATE_TEST_SUITE_P(EveryMode, Vectorised, testing::ValuesIn(modes));

} // namespace
