// SPDX-License-Identifier: BSL-1.0
// The PCM conversions on every input, in each rounding mode: toPcm16, toPcm24
// and toPcm32 of every binary32 (every N-th with --step N), fromPcm32 of every
// (N-th) 32-bit sample, fromPcm16 and fromPcm24 of every 16- and 24-bit sample,
// and the double forms on a million doubles over every exponent and the edges.
// With --reference each result is checked against the rule written from its
// definition (PcmRule.h) and, where the build has it, libsamplerate's
// src_float_to_short_array, src_float_to_int_array, src_short_to_float_array
// and src_int_to_float_array; every 16- and 24-bit sample converted to float
// and to double and back must be itself.
//
// It prints a digest of each function's results in each mode and compares them
// with a file of those of another build or target when given one: the same
// bits on every target, level and option.
//
//   PcmExhaustiveTest [--mode K] [--step N] [--reference] [--digests FILE]
//
// A build linked with -ffast-math starts with subnormals flushed; the program
// turns that off first, to check the build's code. --mode K checks the K-th mode only (0 to
// nearest, 1 downward, 2 upward, 3 toward zero). Exits 1 on any mismatch or differing digest.

#include "../Digest.h"
#include "../FloatBits.h"
#include "../exhaustive/Blocks.h"
#include "PcmRule.h"

#include <Stdlib/Intrinsics>

#if defined(STDLIB_TEST_LIBSAMPLERATE)
#include <samplerate.h>
#endif

#include <atomic>
#include <cfenv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

namespace SI = Stdlib::Intrinsics;

using Exhaustive::Blocks;
using Exhaustive::blockSize;
using Exhaustive::digestOf;
using Exhaustive::eachBlock;
using Exhaustive::mismatch;
using Exhaustive::Options;
// Indexed in the order of modes[] in runMode, which is also the order of --mode K: a change to one
// needs the same change to the other, or messages and digest labels would name the wrong mode.
const char *const modeNames[] = {"to nearest", "downward", "upward", "toward zero"};

// Reads sample i whatever its width, so that 24-bit output can be compared as an integer. Sample i
// starts at unit i * units: for 24 bits, sample 2 starts at byte 6, and the bytes FF FF FF there
// read as 0xFFFFFF - 0x1000000 = -1.
template <int bits>
std::int32_t sampleAt(const typename PcmRule::Sample<bits>::Unit *out, std::size_t i)
{
    return PcmRule::Sample<bits>::get(out + i * PcmRule::Sample<bits>::units);
}

// toPcm16/24/32 of every step-th float.
struct FloatDigests {
    // The count is of inputs, not of blocks, and all three widths share it, since one pass over
    // the floats fills the three.
    explicit FloatDigests(std::uint64_t count) : pcm16(count), pcm24(count), pcm32(count) {}
    Blocks pcm16, pcm24, pcm32;
};
// Converts each block of floats to the three widths, digests the output bytes into slot b of each
// Blocks, and only with --reference goes through the samples one by one. The digests are taken
// before that choice, so they are the same with and without it.
void floatsToPcm(const Options &o, int mode, FloatDigests &digests)
{
    // Rounded up, so that the last partial stride counts: step 3 gives (2^32 + 2) / 3 = 1431655766
    // inputs, the last being 1431655765 * 3 = 0xFFFFFFFF. It is worked out in 64 bits, as 2^32
    // itself does not fit in 32.
    const std::uint64_t count = ((std::uint64_t{1} << 32) + o.step - 1) / o.step;
    // Both the conversions and the rule round in the mode of the thread they run on, so the mode
    // given here has to be in force wherever the lambda is called.
    eachBlock(
        "toPcm of floats", count, mode, [&](std::uint64_t b, std::uint64_t first, std::size_t n) {
            // One set of buffers for each thread, allocated at its first block and reused for
            // later ones, so threads never share a buffer and old contents may lie past n.
            thread_local std::vector<float> in(blockSize);
            // The index times the step is a bit pattern, not a value: the walk meets both zeros,
            // the subnormals, the infinities and every NaN. It stays below 2^32 for each index
            // under count, so the cast drops nothing.
            for (std::size_t i = 0; i < n; ++i)
                in[i] = FloatBits::fromBits(static_cast<std::uint32_t>((first + i) * o.step));
            thread_local std::vector<std::int16_t> s16(blockSize);
            thread_local std::vector<unsigned char> s24(3 * blockSize);
            thread_local std::vector<std::int32_t> s32(blockSize);
            SI::toPcm16(in.data(), s16.data(), n);
            SI::toPcm24(in.data(), s24.data(), n);
            SI::toPcm32(in.data(), s32.data(), n);
            // Lengths are in bytes and cover n samples only: a block may be shorter than
            // blockSize, and what an earlier block left behind must not enter the digest.
            digests.pcm16.digests[b] = digestOf(s16.data(), 2 * n).value();
            digests.pcm24.digests[b] = digestOf(s24.data(), 3 * n).value();
            digests.pcm32.digests[b] = digestOf(s32.data(), 4 * n).value();
            if (!o.reference)
                return;
            for (std::size_t i = 0; i < n; ++i) {
                const std::int32_t r16 = PcmRule::toPcm<16>(in[i]);
                const std::int32_t r24 = PcmRule::toPcm<24>(in[i]);
                const std::int32_t r32 = PcmRule::toPcm<32>(in[i]);
                // firstMode names the mode being checked because runMode passes a copy of the
                // options with it set so. The bit pattern is printed too, since %a does not tell
                // one NaN from another.
                if (s16[i] != r16)
                    mismatch("toPcm16(%a = 0x%08" PRIX32 ") %s: %d, the rule %d", double(in[i]),
                             FloatBits::bitsOf(in[i]), modeNames[o.firstMode], s16[i], r16);
                if (sampleAt<24>(s24.data(), i) != r24)
                    mismatch("toPcm24(%a) %s: %d, the rule %d", double(in[i]),
                             modeNames[o.firstMode], sampleAt<24>(s24.data(), i), r24);
                if (s32[i] != r32)
                    mismatch("toPcm32(%a) %s: %d, the rule %d", double(in[i]),
                             modeNames[o.firstMode], s32[i], r32);
            }
#if defined(STDLIB_TEST_LIBSAMPLERATE)
            // The library's prototypes take short, int and an int count, hence these element types
            // and the casts of n.
            thread_local std::vector<short> l16(blockSize);
            thread_local std::vector<int> l32(blockSize);
            src_float_to_short_array(in.data(), l16.data(), static_cast<int>(n));
            src_float_to_int_array(in.data(), l32.data(), static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                if (s16[i] != l16[i])
                    mismatch("toPcm16(%a): %d, libsamplerate %d", double(in[i]), s16[i], l16[i]);
                if (s32[i] != l32[i])
                    mismatch("toPcm32(%a): %d, libsamplerate %d", double(in[i]), s32[i], l32[i]);
            }
#endif
        });
}

// fromPcm32 of every step-th sample.
void pcm32ToFloats(const Options &o, int mode, Blocks &floats, Blocks &doubles)
{
    // The total is taken from floats alone, yet b indexes both: doubles has to be built for the
    // same total, as runMode does.
    eachBlock(
        "fromPcm32", floats.total, mode, [&](std::uint64_t b, std::uint64_t first, std::size_t n) {
            thread_local std::vector<std::int32_t> in(blockSize);
            // The index is again a bit pattern: with step 1 the samples run from 0 to 2147483647,
            // then from -2147483648 (0x80000000) up to -1.
            for (std::size_t i = 0; i < n; ++i)
                in[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>((first + i) * o.step));
            thread_local std::vector<float> f(blockSize);
            thread_local std::vector<double> d(blockSize);
            // The type of the output pointer picks the float or the double form.
            SI::fromPcm32(in.data(), f.data(), n);
            SI::fromPcm32(in.data(), d.data(), n);
            floats.digests[b] = digestOf(f.data(), 4 * n).value();
            doubles.digests[b] = digestOf(d.data(), 8 * n).value();
            if (!o.reference)
                return;
#if defined(STDLIB_TEST_LIBSAMPLERATE)
            thread_local std::vector<float> l(blockSize);
            src_int_to_float_array(in.data(), l.data(), static_cast<int>(n));
#endif
            for (std::size_t i = 0; i < n; ++i) {
                const float rf = PcmRule::fromPcm<32, float>(in[i]);
                const double rd = PcmRule::fromPcm<32, double>(in[i]);
                // Compared on the bits, so that 0 and -0 count as different.
                if (FloatBits::bitsOf(f[i]) != FloatBits::bitsOf(rf))
                    mismatch("fromPcm32(%d) to float: %a, the rule %a", in[i], double(f[i]),
                             double(rf));
                if (FloatBits::bitsOf(d[i]) != FloatBits::bitsOf(rd))
                    mismatch("fromPcm32(%d) to double: %a, the rule %a", in[i], d[i], rd);
#if defined(STDLIB_TEST_LIBSAMPLERATE)
                if (FloatBits::bitsOf(f[i]) != FloatBits::bitsOf(l[i]))
                    mismatch("fromPcm32(%d): %a, libsamplerate %a", in[i], double(f[i]),
                             double(l[i]));
#endif
                // A check that needs no rule: a double's 53 significant bits hold any 32-bit
                // sample over 2^31, so neither the division nor the product rounds in any mode.
                // Sample 1 gives 2^-31, and times 2^31 it is 1 again.
                if (d[i] != static_cast<double>(in[i]) / 2147483648.0 ||
                    SI::lrint(d[i] * 2147483648.0) != in[i])
                    mismatch("fromPcm32(%d) to double is not exact", in[i]);
            }
        });
}

// fromPcm16 or fromPcm24 of every sample, and back.
template <int bits, class F> void samplesToFloats(const Options &o, int mode, Blocks &digests)
{
    using S = PcmRule::Sample<bits>;
    // The step plays no part here: the total must be 2^bits for every sample to be met, which is
    // what runMode gives.
    eachBlock(
        "fromPcm16 and fromPcm24", digests.total, mode,
        [&](std::uint64_t b, std::uint64_t first, std::size_t n) {
            thread_local std::vector<typename S::Unit> in(blockSize * S::units);
            for (std::size_t i = 0; i < n; ++i) {
                // Index 0 is the lowest sample: for 16 bits, 0 gives -32768 and 65535 gives 32767.
                // The index is made signed before the subtraction, so that the lower half comes
                // out negative.
                const auto v = static_cast<std::int32_t>(first + i) - (1 << (bits - 1));
                // The choice has to be made at compile time: Sample<16> has no put, and only a
                // discarded branch may name it.
                if constexpr (bits == 16)
                    in[i] = static_cast<std::int16_t>(v);
                else
                    S::put(in.data() + 3 * i, v);
            }
            thread_local std::vector<F> out(blockSize);
            thread_local std::vector<typename S::Unit> back(blockSize * S::units);
            // The way back is exact in every mode: a 16- or 24-bit sample fits in a float's 24
            // significant bits, and scaling by a power of two changes the exponent only.
            if constexpr (bits == 16) {
                SI::fromPcm16(in.data(), out.data(), n);
                SI::toPcm16(out.data(), back.data(), n);
            } else {
                SI::fromPcm24(in.data(), out.data(), n);
                SI::toPcm24(out.data(), back.data(), n);
            }
            digests.digests[b] = digestOf(out.data(), sizeof(F) * n).value();
            // Done without --reference too. It compares whole blocks of bytes, 2 * n or 3 * n, so
            // a failure names the block and not the sample.
            if (std::memcmp(in.data(), back.data(), n * sizeof(typename S::Unit) * S::units) != 0)
                mismatch("fromPcm%d then toPcm%d (%s) does not give every sample back in "
                         "block %" PRIu64,
                         bits, bits, sizeof(F) == 4 ? "float" : "double", b);
            if (!o.reference)
                return;
#if defined(STDLIB_TEST_LIBSAMPLERATE)
            // Filled and read only for 16 bits to float, under the same condition in both places;
            // in the other instances it stays unread.
            thread_local std::vector<float> l(blockSize);
            if constexpr (bits == 16 && sizeof(F) == 4)
                src_short_to_float_array(in.data(), l.data(), static_cast<int>(n));
#endif
            for (std::size_t i = 0; i < n; ++i) {
                const std::int32_t v = S::get(in.data() + i * S::units);
                const F r = PcmRule::fromPcm<bits, F>(v);
                if (FloatBits::bitsOf(r) != FloatBits::bitsOf(out[i]))
                    mismatch("fromPcm%d(%d): %a, the rule %a", bits, v, double(out[i]), double(r));
#if defined(STDLIB_TEST_LIBSAMPLERATE)
                if constexpr (bits == 16 && sizeof(F) == 4)
                    if (FloatBits::bitsOf(out[i]) != FloatBits::bitsOf(l[i]))
                        mismatch("fromPcm16(%d): %a, libsamplerate %a", v, double(out[i]),
                                 double(l[i]));
#endif
            }
        });
}

// The doubles: raw random bits (every exponent), random values within twice
// full scale, and the edges of each width: +-1 and their neighbours, the
// halfway points next to +-2^(N-1) and 0, +-0, +-inf, NaNs, huge values.
std::vector<double> doubleInputs()
{
    // Built in three parts: the edges, raw random bits up to 2^19 values, then values near full
    // scale up to exactly 2^20.
    std::vector<double> v;
    for (int bits : {16, 24, 32}) {
        const double s = std::ldexp(1.0, bits - 1);
        // (k + d) / s is the input whose scaled value is k + d: for 16 bits, k = s - 1 and d = 0.5
        // give 32767.5 / 32768, halfway above the largest sample. The offsets of 2^-20 fall just
        // beside integers. Even at 32 bits k + d needs no more than 52 significant bits, so
        // nothing is rounded on the way.
        for (double k : {-s - 1, -s, -s + 1, -1.0, 0.0, 1.0, s - 2, s - 1, s})
            for (double d : {-0.5, -0x1p-20, 0.0, 0x1p-20, 0.5})
                v.push_back((k + d) / s);
    }
    for (double x : {0.0, -0.0, 1.0, -1.0, std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0),
                     std::nextafter(-1.0, 0.0), std::nextafter(-1.0, -2.0), 1e300, -1e300,
                     PcmRule::Specials<double>::infinity(), -PcmRule::Specials<double>::infinity(),
                     0x1p-1074, -0x1p-1074})
        v.push_back(x);
    // NaNs written as bits, since under -ffast-math the compiler may assume that none occurs; the
    // second has the sign and a payload bit set.
    v.push_back(FloatBits::fromBits(std::uint64_t{0x7FF8000000000000U}));
    v.push_back(FloatBits::fromBits(std::uint64_t{0xFFF8000000000001U}));
    // The seed is constant and the standard fixes this generator's sequence, so every build gets
    // the same inputs. Adding or moving an edge shifts the values after it and changes the digests
    // of the double forms.
    std::mt19937_64 random(32);
    // Raw bits spread over all 2048 exponents, so most of these values saturate or lie far below
    // one step; the loop after this one fills the range where rounding matters.
    while (v.size() < (std::size_t{1} << 19))
        v.push_back(FloatBits::fromBits(static_cast<std::uint64_t>(random())));
    while (v.size() < (std::size_t{1} << 20)) {
        // Exponents 2^-35 to 2^0: sign, exponent and fraction on the bits.
        const std::uint64_t r = random();
        // The top six bits of r give 0 to 63, the remainder 0 to 36, and so a biased exponent of
        // 988 to 1024: magnitudes from 2^-35 to just below 4, from under a 32-bit step to past
        // saturation.
        const std::uint64_t exponent = 1023 - 35 + (r >> 58) % 37;
        // The mask keeps the sign and the 52 fraction bits and clears the 11 exponent bits, which
        // the new exponent then fills.
        v.push_back(FloatBits::fromBits((r & 0x800FFFFFFFFFFFFFU) | exponent << 52));
    }
    return v;
}
// Like floatsToPcm, but on stored inputs: each block reads its part of the vector in place, so the
// vector must not change during the run. The three Blocks must be built for in.size().
void doublesToPcm(const Options &o, int mode, const std::vector<double> &in, Blocks &d16,
                  Blocks &d24, Blocks &d32)
{
    eachBlock("toPcm of doubles", in.size(), mode,
              [&](std::uint64_t b, std::uint64_t first, std::size_t n) {
                  const double *x = in.data() + first;
                  thread_local std::vector<std::int16_t> s16(blockSize);
                  thread_local std::vector<unsigned char> s24(3 * blockSize);
                  thread_local std::vector<std::int32_t> s32(blockSize);
                  SI::toPcm16(x, s16.data(), n);
                  SI::toPcm24(x, s24.data(), n);
                  SI::toPcm32(x, s32.data(), n);
                  d16.digests[b] = digestOf(s16.data(), 2 * n).value();
                  d24.digests[b] = digestOf(s24.data(), 3 * n).value();
                  d32.digests[b] = digestOf(s32.data(), 4 * n).value();
                  if (!o.reference)
                      return;
                  // The largest raw values overflow when scaled, even in double; the rule still
                  // saturates them, as it compares the product with full scale before it rounds.
                  for (std::size_t i = 0; i < n; ++i) {
                      if (s16[i] != PcmRule::toPcm<16>(x[i]))
                          mismatch("toPcm16(%a): %d, the rule %d", x[i], s16[i],
                                   PcmRule::toPcm<16>(x[i]));
                      if (sampleAt<24>(s24.data(), i) != PcmRule::toPcm<24>(x[i]))
                          mismatch("toPcm24(%a): %d, the rule %d", x[i],
                                   sampleAt<24>(s24.data(), i), PcmRule::toPcm<24>(x[i]));
                      if (s32[i] != PcmRule::toPcm<32>(x[i]))
                          mismatch("toPcm32(%a): %d, the rule %d", x[i], s32[i],
                                   PcmRule::toPcm<32>(x[i]));
                  }
              });
}

// Becomes part of the digest's label, so that a run over every N-th input is not taken for a full
// one; step 1 adds nothing.
std::string stepName(std::uint64_t step)
{
    return step == 1 ? std::string() : ", every " + std::to_string(step) + "th";
}

// Runs every conversion in the m-th mode and returns the labelled digests, one line for each
// function and type. Mismatches are reported along the way and do not stop it.
std::string runMode(const Options &o, std::size_t m)
{
    static const int modes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
    const int mode = modes[m];
    // A copy, so that firstMode can name the current mode in messages while the caller's loop
    // still reads its own.
    Options one = o;
    one.firstMode = m;
    const std::string in = std::string(" ") + modeNames[m];
    const std::string strided = in + stepName(o.step);
    std::string lines;

    // The same formula as in floatsToPcm, and it must stay the same: otherwise the blocks run
    // there would not match the slots made here.
    FloatDigests floats(((std::uint64_t{1} << 32) + o.step - 1) / o.step);
    floatsToPcm(one, mode, floats);
    lines += Digests::line("toPcm16 float" + strided, floats.pcm16.joined());
    lines += Digests::line("toPcm24 float" + strided, floats.pcm24.joined());
    lines += Digests::line("toPcm32 float" + strided, floats.pcm32.joined());

    // The 32-bit samples are as many as the floats, both being every step-th of 2^32 patterns.
    Blocks f32(floats.pcm16.total);
    Blocks d32(floats.pcm16.total);
    pcm32ToFloats(one, mode, f32, d32);
    lines += Digests::line("fromPcm32 float" + strided, f32.joined());
    lines += Digests::line("fromPcm32 double" + strided, d32.joined());

    // Every sample of each width whatever the step, hence the labels below with the mode alone.
    Blocks f16(1 << 16);
    Blocks d16(1 << 16);
    Blocks f24(1 << 24);
    Blocks d24(1 << 24);
    samplesToFloats<16, float>(one, mode, f16);
    samplesToFloats<16, double>(one, mode, d16);
    samplesToFloats<24, float>(one, mode, f24);
    samplesToFloats<24, double>(one, mode, d24);
    lines += Digests::line("fromPcm16 float" + in, f16.joined());
    lines += Digests::line("fromPcm16 double" + in, d16.joined());
    lines += Digests::line("fromPcm24 float" + in, f24.joined());
    lines += Digests::line("fromPcm24 double" + in, d24.joined());

    // Made once, at the first mode, and kept for the others. The arithmetic behind it is exact, so
    // the inputs do not depend on the mode in force at that moment.
    static const std::vector<double> doubles = doubleInputs();
    Blocks p16(doubles.size());
    Blocks p24(doubles.size());
    Blocks p32(doubles.size());
    doublesToPcm(one, mode, doubles, p16, p24, p32);
    lines += Digests::line("toPcm16 double" + in, p16.joined());
    lines += Digests::line("toPcm24 double" + in, p24.joined());
    lines += Digests::line("toPcm32 double" + in, p32.joined());
    return lines;
}

} // namespace

// Gathers the digest lines of all the modes asked for before handing them to verdict, whose result
// is the exit status; arguments that do not parse give 2.
int main(int argc, char **argv)
{
    // Comes before any conversion: the float 2^-149 must give 1 when rounding upward, and flushed
    // to zero it would give 0.
    FloatBits::keepSubnormals();
    Options options;
    if (!Exhaustive::parse(argc, argv, options, "PcmExhaustiveTest"))
        return 2;
    std::string lines;
    // The range has to stay within the four entries of modes[] and modeNames, which runMode
    // indexes unchecked.
    for (std::size_t m = options.firstMode; m < options.firstMode + options.modes; ++m)
        lines += runMode(options, m);
    return Exhaustive::verdict(options, lines, options.reference ? ", against the reference" : "");
}
