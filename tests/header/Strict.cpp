// SPDX-License-Identifier: BSL-1.0
// Every form of every function, for the strict builds of header.strict.*: the
// header included with -I, as a user's own header is, must give no warning
// under clang's -Weverything or g++'s widest set, at any level.
#include <Stdlib/Intrinsics>

#include <cstddef>
#include <cstdint>

namespace SI = Stdlib::Intrinsics;

// Where the build has FMA3 (always on AArch64), fma's forms too.
#if !defined(__x86_64__) || defined(__FMA__)
#define STDLIB_TEST_FMA 1
#else
// Defined as 0, not left undefined: an #if on an undefined name warns under -Wundef, which
// -Weverything includes.
#define STDLIB_TEST_FMA 0
#endif

// The results are added up and returned so that each call is used; their values are not checked,
// since compiling is the test.
template <class T> T scalars(T x)
{
    T sum = SI::sqrt(x) + SI::round(x) + SI::roundeven(x) + SI::floor(x) + SI::ceil(x) +
            SI::trunc(x) + SI::nearbyint(x) + SI::rint(x);
#if STDLIB_TEST_FMA
    sum += SI::fma(x, x, sum);
#endif
    // The sum of integers needs the explicit cast, as an implicit conversion to T may lose digits
    // and would warn.
    return sum + static_cast<T>(SI::lrint(x) + SI::llrint(x) + SI::lround(x) + SI::llround(x));
}

template <class T> T arrays(const T *in, T *out, std::size_t count)
{
    T total = SI::sum(in, count);
#if STDLIB_TEST_FMA
    // Reads out before anything here writes it, so the caller must pass count values in it; floats
    // and doubles call pcm first, which fills them.
    total += SI::dot(in, out, count);
#endif
    SI::sqrt(in, out, count);
    SI::round(in, out, count);
    SI::roundeven(in, out, count);
    SI::floor(in, out, count);
    SI::ceil(in, out, count);
    SI::trunc(in, out, count);
    SI::nearbyint(in, out, count);
    SI::rint(in, out, count);
#if STDLIB_TEST_FMA
    // out is given twice, as an operand and as the destination.
    SI::fma(in, in, out, out, count);
#endif
    return total;
}

// Each buffer is written by its to-form before the from-form reads it, so s16, s24 and s32 need no
// contents beforehand. s24 holds three bytes for each sample: 3 * count in all.
template <class T>
void pcm(const T *in, T *out, std::int16_t *s16, unsigned char *s24, std::int32_t *s32,
         std::size_t count)
{
    SI::toPcm16(in, s16, count);
    SI::toPcm24(in, s24, count);
    SI::toPcm32(in, s32, count);
    SI::fromPcm16(s16, out, count);
    SI::fromPcm24(s24, out, count);
    SI::fromPcm32(s32, out, count);
}

// The half and bfloat16 conversions, each way, scalar and array.
template <class T> float halves(T x, const T *in, std::size_t count)
{
    std::uint16_t h[16];
    float out[16];
    // Keeps a longer count from the caller within the two local arrays.
    count = count < 16 ? count : 16;
    SI::toHalf(in, h, count);
    SI::fromHalf(h, out, count);
    SI::toBfloat16(in, h, count);
    SI::fromBfloat16(h, out, count);
    return SI::fromHalf(SI::toHalf(x)) + SI::fromBfloat16(SI::toBfloat16(x));
}

#if __cplusplus >= 201402L
// The floats are checked with < and >, because == between them warns under -Wfloat-equal.
static_assert(SI::toHalf(1.0F) == 0x3C00 && SI::toHalf(0.1) == 0x2E66 &&
                  SI::toBfloat16(1.0F) == 0x3F80 && SI::toBfloat16(0.1) == 0x3DCD &&
                  SI::fromHalf(0x3C00) > 0.99F && SI::fromBfloat16(0x3F80) < 1.01F,
              "the constant half and bfloat16 conversions");
// Called in the static_assert below, so these forms must all be constant expressions. The last fma
// mixes double, int and float arguments.
constexpr float constants()
{
    return SI::sqrt(2.0F) + SI::round(2.5F) + SI::floor(-1.5F) + SI::ceil(1.5F) + SI::trunc(-1.5F) +
           SI::nearbyint(1.5F) + SI::rint(0.5F) + SI::roundeven(3.5F) +
           static_cast<float>(SI::lrint(1.5) + SI::llrint(2.5) + SI::lround(2.5F) +
                              SI::llround(-2.5))
#if STDLIB_TEST_FMA
           + SI::fma(1.0F, 2.0F, 3.0F) + static_cast<float>(SI::fma(1.0, 2, 3.0F))
#endif
        ;
}
static_assert(constants() > 0.0F, "the constant forms");
constexpr double values[3] = {1.0, 2.0, 3.0};
static_assert(SI::sum(values, 3) > 5.5, "the constant sum");
#if STDLIB_TEST_FMA
// 1 + 4 + 9 = 14.
static_assert(SI::dot(values, values, 3) > 13.5, "the constant dot");
#endif
struct Samples {
    double back[8];
    std::int32_t s32[8];
    std::int16_t s16[8];
    unsigned char s24[24];
};
constexpr Samples samples()
{
    // The braces are needed: before C++20 a constexpr function may not define an uninitialized
    // variable.
    Samples s{};
    SI::toPcm16(values, s.s16, 3);
    SI::toPcm24(values, s.s24, 3);
    SI::toPcm32(values, s.s32, 3);
    SI::fromPcm16(s.s16, s.back, 3);
    return s;
}
// values[0] is 1.0, beyond the largest sample, so it saturates to 32767; s24[2] is the top byte of
// the first 24-bit sample, and back[0] falls just short of 1.
static_assert(samples().s16[0] == 32767 && samples().s24[2] == 0x7F && samples().back[0] > 0.99,
              "the constant PCM forms");
#endif

// Declared first, since a function with external linkage and no earlier declaration warns under
// -Wmissing-prototypes.
float floats(float x, const float *in, float *out, std::int16_t *s16, unsigned char *s24,
             std::int32_t *s32, std::size_t count);
float floats(float x, const float *in, float *out, std::int16_t *s16, unsigned char *s24,
             std::int32_t *s32, std::size_t count)
{
    pcm(in, out, s16, s24, s32, count);
    return arrays(in, out, count) + scalars(x) + halves(x, in, count);
}

double doubles(double x, const double *in, double *out, std::int16_t *s16, unsigned char *s24,
               std::int32_t *s32, std::size_t count);
double doubles(double x, const double *in, double *out, std::int16_t *s16, unsigned char *s24,
               std::int32_t *s32, std::size_t count)
{
    pcm(in, out, s16, s24, s32, count);
    // Not added to the sum: a float promoted to double without a cast warns under
    // -Wdouble-promotion.
    static_cast<void>(halves(x, in, count));
    // Integer arguments too, whose results are used as double.
    return arrays(in, out, count) + scalars(x) + SI::sqrt(2) + SI::floor(3) +
           static_cast<double>(SI::lrint(7));
}

// An address taken: the out-of-line copy.
using Unary = float (*)(float);
Unary address();
Unary address()
{
    // floor is overloaded, and the cast picks the float form.
    return static_cast<Unary>(&SI::floor);
}
