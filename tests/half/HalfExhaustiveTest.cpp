// SPDX-License-Identifier: BSL-1.0
// The half and bfloat16 conversions on every input, in each rounding mode:
// toHalf and toBfloat16 of every binary32 (every N-th with --step N), fromHalf
// and fromBfloat16 of all 65,536 of each, and the double forms on a million
// doubles: random bits, random values over the narrow formats' exponents, and
// the hard cases beside each midpoint between two narrow values (where a
// double rounded to float first, then to half, goes wrong).
//
// With --reference each result and the flags it raises are checked against
// the rule written from IEEE 754's definition (HalfRule.h) and, for half on an
// x86-64 CPU with F16C, against VCVTPS2PH and VCVTPH2PS themselves (a build of
// the library without F16C is checked against the instruction too); the array
// forms must give the scalar forms' bits.
//
// It prints a digest of each function's results in each mode and compares them
// with a file of those of another build or target when given one.
//
//   HalfExhaustiveTest [--mode K] [--step N] [--reference] [--digests FILE]

#include "../Digest.h"
#include "../FloatBits.h"
#include "../exhaustive/Blocks.h"
#include "HalfRule.h"
#include "OutOfLine.h"
#if defined(STDLIB_TEST_F16C)
#include "HalfHardware.h"
#endif

#include <Stdlib/Intrinsics>

#include <cfenv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

struct Options : Exhaustive::Options {
    bool hardware = false; // the reference for half is F16C's instructions
};

// The conversion's result and the flags it raised.
template <class Convert, class In> HalfRule::Result measured(Convert convert, In x)
{
    FloatBits::clearFlags();
    const auto r = convert(x);
    const int flags = FloatBits::raisedFlags();
    return {static_cast<std::uint16_t>(r), flags};
}

template <class Float>
void check(const char *what, Float x, HalfRule::Result got, HalfRule::Result expected,
           const char *against)
{
    if (got.bits != expected.bits || got.flags != expected.flags)
        mismatch("%s(%a = 0x%" PRIX64 "): 0x%04X, flags 0x%02X; %s 0x%04X, flags 0x%02X", what,
                 double(x), HalfRule::wideBits(x), got.bits, got.flags, against, expected.bits,
                 expected.flags);
}

using OutOfLine::bfloat16Of;
using OutOfLine::fromBfloat16Of;
using OutOfLine::fromHalfOf;
using OutOfLine::halfOf;

// toHalf and toBfloat16 of every step-th float.
void floats(const Options &o, int mode, Blocks &halves, Blocks &bfloats)
{
    const std::uint64_t count = ((std::uint64_t{1} << 32) + o.step - 1) / o.step;
    eachBlock(
        "toHalf and toBfloat16 of floats", count, mode,
        [&](std::uint64_t b, std::uint64_t first, std::size_t n) {
            thread_local std::vector<float> in(blockSize);
            thread_local std::vector<std::uint16_t> h(blockSize);
            thread_local std::vector<std::uint16_t> bf(blockSize);
            for (std::size_t i = 0; i < n; ++i)
                in[i] = FloatBits::fromBits(static_cast<std::uint32_t>((first + i) * o.step));
            SI::toHalf(in.data(), h.data(), n);
            SI::toBfloat16(in.data(), bf.data(), n);
            halves.digests[b] = digestOf(h.data(), 2 * n).value();
            bfloats.digests[b] = digestOf(bf.data(), 2 * n).value();
            for (std::size_t i = 0; i < n; ++i) {
                const HalfRule::Result sh = measured([](float x) { return halfOf(x); }, in[i]);
                const HalfRule::Result sb = measured([](float x) { return bfloat16Of(x); }, in[i]);
                if (sh.bits != h[i] || sb.bits != bf[i])
                    mismatch("toHalf/toBfloat16(%a): the array form 0x%04X 0x%04X, the "
                             "scalar one 0x%04X 0x%04X",
                             double(in[i]), h[i], bf[i], sh.bits, sb.bits);
                if (!o.reference)
                    continue;
#if defined(STDLIB_TEST_F16C)
                if (o.hardware)
                    check("toHalf", in[i], sh, measured(HalfHardware::toHalf, in[i]), "VCVTPS2PH");
#endif
                check("toHalf", in[i], sh, HalfRule::narrow(in[i], HalfRule::half), "the rule");
                check("toBfloat16", in[i], sb, HalfRule::narrow(in[i], HalfRule::bfloat16),
                      "the rule");
            }
        });
}

// fromHalf and fromBfloat16 of every 16-bit value.
template <class Array, class Scalar>
Digests::Digest widen(const Options &o, const char *what, Array array, Scalar scalar,
                      const HalfRule::Narrow &n, bool hardware)
{
    std::vector<std::uint16_t> in(1 << 16);
    std::vector<float> out(1 << 16);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<std::uint16_t>(i);
    array(in.data(), out.data(), in.size());
    Digests::Digest d;
    for (std::size_t i = 0; i < in.size(); ++i) {
        d.addResult(FloatBits::bitsOf(out[i]));
        FloatBits::clearFlags();
        const float s = scalar(in[i]);
        const int flags = FloatBits::raisedFlags();
        if (FloatBits::bitsOf(s) != FloatBits::bitsOf(out[i]))
            mismatch("%s(0x%04zX): the array form 0x%08" PRIX32 ", the scalar one 0x%08" PRIX32,
                     what, i, FloatBits::bitsOf(out[i]), FloatBits::bitsOf(s));
        if (!o.reference)
            continue;
        float expected = HalfRule::widen(in[i], n);
        int expectedFlags = HalfRule::widenFlags(in[i], n).flags;
#if defined(STDLIB_TEST_F16C)
        if (hardware) {
            FloatBits::clearFlags();
            expected = HalfHardware::fromHalf(in[i]);
            expectedFlags = FloatBits::raisedFlags();
        }
#else
        static_cast<void>(hardware);
#endif
        if (FloatBits::bitsOf(s) != FloatBits::bitsOf(expected) || flags != expectedFlags)
            mismatch("%s(0x%04zX): 0x%08" PRIX32 ", flags 0x%02X; expected 0x%08" PRIX32
                     ", flags 0x%02X",
                     what, i, FloatBits::bitsOf(s), flags, FloatBits::bitsOf(expected),
                     expectedFlags);
    }
    return d;
}

// The million doubles: a third random bits; a third random values over
// [2^-160, 2^20); a third the midpoints between random neighbours of each
// narrow format, exact and one unit of a double's last place to each side, or
// 2^-40 of the way (the cases a rounding through float gets wrong).
std::vector<double> doubles()
{
    std::mt19937_64 random(20270103);
    std::vector<double> v;
    const std::size_t third = 1000000 / 3;
    for (std::size_t i = 0; i < third; ++i)
        v.push_back(FloatBits::fromBits(static_cast<std::uint64_t>(random())));
    for (std::size_t i = 0; i < third; ++i) {
        const double m = 1 + static_cast<double>(random() >> 12) * 0x1p-52;
        const int e = static_cast<int>(random() % 181) - 160;
        v.push_back((random() & 1) != 0 ? -std::ldexp(m, e) : std::ldexp(m, e));
    }
    while (v.size() < 1000000) {
        const bool bfloat = (random() & 1) != 0;
        const auto h = static_cast<std::uint16_t>(random() & 0x7FFF);
        const HalfRule::Narrow &n = bfloat ? HalfRule::bfloat16 : HalfRule::half;
        if (((h + 1U) >> n.fraction()) >= (1U << (15 - n.fraction())) - 1)
            continue; // h + 1 infinite (tested on the bits: -ffast-math folds isfinite)
        const auto a = static_cast<double>(HalfRule::widen(h, n));
        const auto b = static_cast<double>(HalfRule::widen(static_cast<std::uint16_t>(h + 1), n));
        const double mid = (a + b) / 2; // exact
        const double d = (b - a) * 0x1p-40;
        for (double x :
             {mid, std::nextafter(mid, 0.0), std::nextafter(mid, 1e300), mid - d, mid + d})
            v.push_back((random() & 1) != 0 ? -x : x);
    }
    v.resize(1000000);
    return v;
}

void narrowDoubles(const Options &o, int mode, const std::vector<double> &in, Blocks &halves,
                   Blocks &bfloats)
{
    eachBlock("toHalf and toBfloat16 of doubles", in.size(), mode,
              [&](std::uint64_t b, std::uint64_t first, std::size_t n) {
                  thread_local std::vector<std::uint16_t> h(blockSize);
                  thread_local std::vector<std::uint16_t> bf(blockSize);
                  const double *x = in.data() + first;
                  SI::toHalf(x, h.data(), n);
                  SI::toBfloat16(x, bf.data(), n);
                  halves.digests[b] = digestOf(h.data(), 2 * n).value();
                  bfloats.digests[b] = digestOf(bf.data(), 2 * n).value();
                  for (std::size_t i = 0; i < n; ++i) {
                      const HalfRule::Result sh =
                          measured([](double v) { return halfOf(v); }, x[i]);
                      const HalfRule::Result sb =
                          measured([](double v) { return bfloat16Of(v); }, x[i]);
                      if (sh.bits != h[i] || sb.bits != bf[i])
                          mismatch("toHalf/toBfloat16(%a): the array form 0x%04X 0x%04X, the "
                                   "scalar one 0x%04X 0x%04X",
                                   x[i], h[i], bf[i], sh.bits, sb.bits);
                      if (!o.reference)
                          continue;
                      check("toHalf", x[i], sh, HalfRule::narrow(x[i], HalfRule::half), "the rule");
                      check("toBfloat16", x[i], sb, HalfRule::narrow(x[i], HalfRule::bfloat16),
                            "the rule");
                  }
              });
}

std::string runMode(const Options &o, std::size_t m)
{
    const FloatBits::Mode &mode = FloatBits::modes[m];
    const std::string in = std::string(" ") + mode.name;
    const std::uint64_t count = ((std::uint64_t{1} << 32) + o.step - 1) / o.step;
    Blocks halves(count);
    Blocks bfloats(count);
    floats(o, mode.mode, halves, bfloats);
    std::string step = o.step == 1 ? "every float" : "every " + std::to_string(o.step) + "th float";
    std::string lines = Digests::line("toHalf, " + step + in, halves.joined()) +
                        Digests::line("toBfloat16, " + step + in, bfloats.joined());
    {
        const FloatBits::ModeGuard guard(mode.mode);
        lines += Digests::line(
            "fromHalf" + in,
            widen(
                o, "fromHalf",
                [](const std::uint16_t *i, float *out, std::size_t n) { SI::fromHalf(i, out, n); },
                [](std::uint16_t h) { return fromHalfOf(h); }, HalfRule::half, o.hardware));
        lines += Digests::line("fromBfloat16" + in,
                               widen(
                                   o, "fromBfloat16",
                                   [](const std::uint16_t *i, float *out, std::size_t n) {
                                       SI::fromBfloat16(i, out, n);
                                   },
                                   [](std::uint16_t h) { return fromBfloat16Of(h); },
                                   HalfRule::bfloat16, false));
    }
    static const std::vector<double> d = doubles();
    Blocks dh(d.size());
    Blocks db(d.size());
    narrowDoubles(o, mode.mode, d, dh, db);
    lines += Digests::line("toHalf, a million doubles" + in, dh.joined()) +
             Digests::line("toBfloat16, a million doubles" + in, db.joined());
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    FloatBits::keepSubnormals();
    Options options;
    if (!Exhaustive::parse(argc, argv, options, "HalfExhaustiveTest"))
        return 2;
#if defined(STDLIB_TEST_F16C)
    options.hardware = options.reference && HalfHardware::available();
    if (options.reference && !options.hardware)
        std::printf("this CPU has no F16C: half checked against the rule alone\n");
#endif
    std::string lines;
    for (std::size_t m = options.firstMode; m < options.firstMode + options.modes; ++m)
        lines += runMode(options, m);
    return Exhaustive::verdict(options, lines,
                               !options.reference ? ""
                               : options.hardware ? ", against the rule and F16C"
                                                  : ", against the rule");
}
