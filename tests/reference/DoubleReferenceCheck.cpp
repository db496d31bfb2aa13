// SPDX-License-Identifier: BSL-1.0
// The double forms against references that are independent of the instruction,
// in each of the four rounding modes:
//   sqrt   MPFR's correctly rounded square root, on random bit patterns at every
//          exponent (subnormals too) and on hard cases built to lie extremely
//          close to a double or to a midpoint between two; FE_INEXACT must be
//          raised exactly when MPFR says the root is inexact, and nothing else.
//   round, floor, ceil, trunc, nearbyint, rint
//          the rounding in their direction on the integer bits, and the C
//          library's own function, on random fractions, ties and their
//          neighbours at every exponent; no flag may be raised, but by rint
//          FE_INEXACT exactly where the result is not the argument.
//   lrint, llrint, lround, llround
//          the integer of the rounding on the integer bits, or the target's
//          invalid value, with FE_INVALID and FE_INEXACT exactly, and the C
//          library's own functions (on Linux), on random inputs and ties and
//          their neighbours at every exponent, the neighbourhoods of +-2^31 and
//          +-2^63, infinities and NaN payloads; their digests count every
//          invalid result as one value, at the result's width and as 32 bits.
// It prints a digest of each function's results in each mode, and compares them
// with a file of those of another target when given one: a target without MPFR
// (STDLIB_WITH_MPFR undefined) checks its square roots that way alone.
//
//   DoubleReferenceCheck [random inputs per exponent, default 64] [--digests FILE]
// The constant algorithm, called at run time, is checked on the same inputs (its
// square roots to nearest, and its roundings), and so are the array forms, in
// every mode, against the scalar forms' results.
//
// Prints what it checked and the first mismatches; exits 1 on any mismatch or
// differing digest.

#include "../Conversions.h"
#include "../Digest.h"
#include "../FloatBits.h"
#include "../RoundReference.h"
#include "../Roundings.h"

#include <Stdlib/Intrinsics>

#if defined(STDLIB_WITH_MPFR)
#include <mpfr.h>
#endif

#include <cerrno>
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

using namespace FloatBits;
__extension__ using U128 = unsigned __int128;

constexpr std::uint64_t fractionMask = (std::uint64_t{1} << 52) - 1;

struct Counts {
    std::uint64_t checked = 0;
    std::uint64_t constantChecked = 0; // of the constant algorithm, at run time
    std::uint64_t arrayChecked = 0;    // through the array forms
    std::vector<double> inputs;        // in the current mode, for the array forms
    std::vector<double> results;       // the scalar form's
    std::uint64_t mismatches = 0;
    Digests::Digest digest; // of the results in the current mode
};

void mismatch(Counts &counts, const char *what, const Mode &m, std::uint64_t x, std::uint64_t got,
              std::uint64_t want, const char *why)
{
    if (++counts.mismatches <= 10)
        std::printf("  %s, %s: input 0x%016" PRIX64 " gave 0x%016" PRIX64 ", expected 0x%016" PRIX64
                    "%s\n",
                    what, m.name, x, got, want, why);
}

#if defined(STDLIB_WITH_MPFR)
// MPFR's square root at 53 bits. No double square root underflows or
// overflows, so MPFR's default exponent range gives the double result exactly.
class MpfrSqrt {
public:
    MpfrSqrt()
    {
        mpfr_init2(root_, 53);
        mpfr_init2(argument_, 53);
    }
    ~MpfrSqrt()
    {
        mpfr_clear(root_);
        mpfr_clear(argument_);
    }
    MpfrSqrt(const MpfrSqrt &) = delete;
    MpfrSqrt &operator=(const MpfrSqrt &) = delete;

    // The root of x rounded in mode m; inexact tells whether it had to be rounded.
    std::uint64_t operator()(std::uint64_t x, const Mode &m, bool &inexact)
    {
        mpfr_set_d(argument_, fromBits(x), MPFR_RNDN); // exact
        inexact = mpfr_sqrt(root_, argument_, rounding(m.mode)) != 0;
        return bitsOf(mpfr_get_d(root_, MPFR_RNDN));
    }

private:
    static mpfr_rnd_t rounding(int mode)
    {
        switch (mode) {
        case FE_DOWNWARD:
            return MPFR_RNDD;
        case FE_UPWARD:
            return MPFR_RNDU;
        case FE_TOWARDZERO:
            return MPFR_RNDZ;
        default:
            return MPFR_RNDN;
        }
    }

    mpfr_t root_;
    mpfr_t argument_;
};
#endif

volatile double input;
volatile double output;

// One positive finite input in the current mode.
void checkSqrt(Counts &counts, const Mode &m, std::uint64_t x)
{
    clearFlags();
    input = fromBits(x);
    output = Stdlib::Intrinsics::sqrt(input);
    const int flags = raisedFlags();
    const std::uint64_t got = bitsOf(static_cast<double>(output));
    ++counts.checked;
    counts.digest.addResult(got);
    counts.inputs.push_back(fromBits(x));
    counts.results.push_back(fromBits(got));
#if defined(STDLIB_WITH_MPFR)
    static MpfrSqrt reference;
    bool inexact = false;
    const std::uint64_t want = reference(x, m, inexact);
    if (got != want)
        mismatch(counts, "sqrt", m, x, got, want, "");
    else if (flags != (inexact ? FE_INEXACT : 0))
        mismatch(counts, "sqrt", m, x, got, want,
                 inexact ? " (FE_INEXACT not raised alone)" : " (a flag raised)");
#else
    if ((flags & ~FE_INEXACT) != 0)
        mismatch(counts, "sqrt", m, x, got, got, " (a flag other than FE_INEXACT raised)");
    const std::uint64_t want = got;
#endif
    // The constant algorithm, run here at run time, rounds to nearest only.
    if (m.mode == FE_TONEAREST) {
        const std::uint64_t constant =
            bitsOf(Stdlib::Intrinsics::detail::constantSqrt(fromBits(x)));
        ++counts.constantChecked;
        if (constant != want)
            mismatch(counts, "constant sqrt", m, x, constant, want, "");
    }
}

// An odd y with y * y = c (mod 2^n), for c = 1 (mod 8), lifted one bit at a time.
template <int n> U128 oddRootModPowerOfTwo(U128 c)
{
    U128 y = 1;
    for (int k = 3; k < n; ++k) {
        const U128 mask = (U128{1} << (k + 1)) - 1;
        if (((y * y - c) & mask) != 0)
            y += U128{1} << (k - 1);
    }
    return y;
}

// Integers q < 2^53 whose square root lies within |c| / 2^(width + 1) ulp of a
// width-bit integer z: z^2 = q * 2^n + c. With width 53, z is a double, the hard
// case of the directed modes; with width 54, z is a midpoint between two, the
// hard case of rounding to nearest.
template <int width> std::vector<std::uint64_t> hardCases(int count)
{
    constexpr int n = width == 53 ? 54 : 56; // even, so that 2^n is a square
    const U128 low = U128{1} << (width - 1);
    const U128 high = U128{1} << width;
    const U128 period = U128{1} << (n - 1); // z and z + 2^(n-1) have the same square mod 2^n
    std::vector<std::uint64_t> found;
    for (std::int64_t k = 1; static_cast<int>(found.size()) < count; ++k) {
        for (const std::int64_t c : {1 - 8 * k, 1 + 8 * k}) {
            const U128 r = oddRootModPowerOfTwo<n>(static_cast<U128>(c)) % period;
            for (const U128 z : {r, period - r}) {
                if (z < low || z >= high)
                    continue;
                const U128 q = (z * z - static_cast<U128>(c)) >> n;
                found.push_back(static_cast<std::uint64_t>(q));
            }
        }
    }
    return found;
}

void checkSqrtInMode(Counts &counts, const Mode &m, int perExponent,
                     const std::vector<std::uint64_t> &hard)
{
    std::mt19937_64 random(20261230);
    for (std::uint64_t exponent = 0; exponent < 0x7FF; ++exponent) { // 0: the subnormals
        for (int i = 0; i < perExponent; ++i) {
            const std::uint64_t x = (exponent << 52) | (random() & fractionMask);
            if (x != 0)
                checkSqrt(counts, m, x);
        }
        // 1 + ulp and 2 - ulp at each exponent: the squares of root + 1/2 lie
        // closest to them, since r^2 + r is their significand (shifted).
        checkSqrt(counts, m, (exponent << 52) | 1);
        checkSqrt(counts, m, (exponent << 52) | fractionMask);
    }
    // The hard cases, scaled by even powers of two to every exponent they reach.
    for (const std::uint64_t q : hard) {
        for (int scale = -1070; scale <= 970; scale += 2) {
            const double x = std::ldexp(static_cast<double>(q), scale);
            if (std::fpclassify(x) == FP_NORMAL)
                checkSqrt(counts, m, bitsOf(x));
        }
    }
}

void checkRounding(Counts &counts, const Roundings::Rounding<double> &r, const Mode &m,
                   std::uint64_t x)
{
    clearFlags();
    input = fromBits(x);
    output = r.ours(input);
    const int flags = raisedFlags();
    const std::uint64_t got = bitsOf(static_cast<double>(output));
    const std::uint64_t want = RoundReference::roundToIntegral(x, r.in(m.mode));
    ++counts.checked;
    counts.digest.addResult(got);
    counts.inputs.push_back(fromBits(x));
    counts.results.push_back(fromBits(got));
    if (got != want)
        mismatch(counts, r.name, m, x, got, want, "");
    if (flags != (r.raisesInexact && got != x ? FE_INEXACT : 0))
        mismatch(counts, r.name, m, x, got, want, " (flags)");
    if (r.libm != nullptr && bitsOf(r.libm(fromBits(x))) != want)
        mismatch(counts, r.name, m, x, bitsOf(r.libm(fromBits(x))), want, " (the C library's)");
    // The constant algorithm gives the result to nearest where the function
    // follows the mode.
    if (!r.followsMode || m.mode == FE_TONEAREST) {
        const std::uint64_t constant = bitsOf(r.constant(fromBits(x)));
        ++counts.constantChecked;
        if (constant != want)
            mismatch(counts, r.name, m, x, constant, want, " (the constant algorithm)");
    }
}

void checkRoundingInMode(Counts &counts, const Roundings::Rounding<double> &r, const Mode &m,
                         int perExponent)
{
    std::mt19937_64 random(20261231);
    for (std::uint64_t exponent = 0; exponent < 0x7FF; ++exponent) {
        for (const std::uint64_t sign : {std::uint64_t{0}, std::uint64_t{1} << 63}) {
            const std::uint64_t base = sign | (exponent << 52);
            for (int i = 0; i < perExponent; ++i)
                checkRounding(counts, r, m, base | (random() & fractionMask));
            // Where one half is representable, the ties n + 1/2 and their
            // neighbours: the fraction bits below the binary point are 100...0.
            const int fractionBits = 1075 - static_cast<int>(exponent); // below the point
            if (fractionBits >= 1 && fractionBits <= 52) {
                const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
                const std::uint64_t lowMask = (half << 1) - 1;
                for (int i = 0; i < 8; ++i) {
                    const std::uint64_t tie = (base | (random() & fractionMask & ~lowMask)) | half;
                    for (const std::uint64_t x : {tie - 1, tie, tie + 1})
                        checkRounding(counts, r, m, x);
                }
            }
        }
    }
}

// The conversions' inputs: random ones and ties with their neighbours at every
// exponent (as the roundings'), the neighbourhoods of +-2^31 and +-2^63, +-0,
// the infinities and NaNs with payloads.
std::vector<std::uint64_t> conversionInputs(int perExponent)
{
    std::vector<std::uint64_t> inputs;
    std::mt19937_64 random(20261231);
    for (std::uint64_t exponent = 0; exponent < 0x7FF; ++exponent) {
        for (const std::uint64_t sign : {std::uint64_t{0}, std::uint64_t{1} << 63}) {
            const std::uint64_t base = sign | (exponent << 52);
            for (int i = 0; i < perExponent; ++i)
                inputs.push_back(base | (random() & fractionMask));
            const int fractionBits = 1075 - static_cast<int>(exponent);
            if (fractionBits >= 1 && fractionBits <= 52) {
                const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
                const std::uint64_t lowMask = (half << 1) - 1;
                for (int i = 0; i < 8; ++i) {
                    const std::uint64_t tie = (base | (random() & fractionMask & ~lowMask)) | half;
                    inputs.insert(inputs.end(), {tie - 1, tie, tie + 1});
                }
            }
        }
    }
    // +-2^31 (0x41E0...) and +-2^63 (0x43E0...), 64 ulps either side, and the
    // ties next to 2^31 - 1 and -2^31.
    for (const std::uint64_t power :
         {std::uint64_t{0x41E0000000000000}, std::uint64_t{0x43E0000000000000}})
        for (const std::uint64_t sign : {std::uint64_t{0}, std::uint64_t{1} << 63})
            for (std::uint64_t d = 0; d <= 64; ++d)
                inputs.insert(inputs.end(), {sign | (power + d), sign | (power - d)});
    inputs.insert(inputs.end(), {0x0U, 0x8000000000000000U, 0x7FF0000000000000U,
                                 0xFFF0000000000000U, 0x7FF8000000000000U, 0xFFF8000000000001U,
                                 0x7FF0000000000001U, 0x7FFFFFFFFFFFFFFFU, 0xFFF4000000000000U});
    return inputs;
}

// One conversion of every input in the current mode; keeps the digests of its
// results at its width and as 32 bits.
void checkConversion(Counts &counts, const Conversions::Conversion<double> &c, const Mode &m,
                     const std::vector<std::uint64_t> &inputs, Digests::Digest &narrow)
{
    constexpr std::uint64_t invalidMark = 0x8000000000000000U;
    for (const std::uint64_t x : inputs) {
        clearFlags();
        input = fromBits(x);
        const std::int64_t got = c.ours(input);
        const int flags = raisedFlags();
        const Conversions::Result want = c.reference(x, m.mode);
        const Conversions::Result wide = Conversions::convert<double>(x, c.in(m.mode), 64, false);
        ++counts.checked;
        counts.digest.add(want.invalid ? invalidMark : static_cast<std::uint64_t>(got));
        const bool narrowInvalid =
            want.invalid || wide.invalid || wide.value != static_cast<std::int32_t>(wide.value);
        narrow.add(narrowInvalid ? invalidMark : static_cast<std::uint64_t>(got));
        const int wantFlags = (want.invalid ? FE_INVALID : 0) | (want.inexact ? FE_INEXACT : 0);
        if (got != want.value)
            mismatch(counts, c.name, m, x, static_cast<std::uint64_t>(got),
                     static_cast<std::uint64_t>(want.value), "");
        if (flags != wantFlags)
            mismatch(counts, c.name, m, x, static_cast<std::uint64_t>(flags),
                     static_cast<std::uint64_t>(wantFlags), " (flags)");
        if (c.libm != nullptr && c.libm(fromBits(x)) != want.value)
            mismatch(counts, c.name, m, x, static_cast<std::uint64_t>(c.libm(fromBits(x))),
                     static_cast<std::uint64_t>(want.value), " (the C library's)");
        if (m.mode == FE_TONEAREST || !c.followsMode) {
            ++counts.constantChecked;
            if (c.constant(fromBits(x)) != want.value)
                mismatch(counts, c.name, m, x, static_cast<std::uint64_t>(c.constant(fromBits(x))),
                         static_cast<std::uint64_t>(want.value), " (the constant algorithm)");
        }
    }
}

// The inputs of one mode through the array form, in the same mode: the scalar
// form's results, which the checks above compared with the references.
void checkArray(Counts &counts, const Mode &m, const char *what,
                void (*array)(const double *, double *, std::size_t))
{
    std::vector<double> out(counts.inputs.size());
    array(counts.inputs.data(), out.data(), out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        if (bitsOf(out[i]) != bitsOf(counts.results[i]))
            mismatch(counts, what, m, bitsOf(counts.inputs[i]), bitsOf(out[i]),
                     bitsOf(counts.results[i]), " (the scalar form's)");
    counts.arrayChecked += out.size();
    counts.inputs.clear();
    counts.results.clear();
}

} // namespace

int main(int argc, char **argv)
{
    int perExponent = 64;
    const char *digestFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--digests") == 0 && i + 1 < argc)
            digestFile = argv[++i];
        else if ((perExponent = std::atoi(argv[i])) <= 0) {
            std::printf(
                "usage: DoubleReferenceCheck [random inputs per exponent] [--digests FILE]\n");
            return 2;
        }
    }
    const std::vector<std::uint64_t> directedHard = hardCases<53>(64);
    const std::vector<std::uint64_t> nearestHard = hardCases<54>(64);
    std::vector<std::uint64_t> hard = directedHard;
    hard.insert(hard.end(), nearestHard.begin(), nearestHard.end());

    Counts sqrtCounts;
    Counts roundCounts; // of every rounding
    const std::vector<Roundings::Rounding<double>> roundings = Roundings::all<double>();
    std::string digests;
    const std::string inputs = std::to_string(perExponent) + " per exponent";
    errno = 0;
    for (const Mode &m : modes) {
        if (std::fesetround(m.mode) != 0 || std::fegetround() != m.mode) {
            std::printf("FAILED: rounding mode %s did not take effect\n", m.name);
            return 1;
        }
        sqrtCounts.digest = {};
        checkSqrtInMode(sqrtCounts, m, perExponent, hard);
        checkArray(sqrtCounts, m, "array sqrt", [](const double *in, double *out, std::size_t n) {
            Stdlib::Intrinsics::sqrt(in, out, n);
        });
        digests +=
            Digests::line("double sqrt " + std::string(m.name) + ", " + inputs, sqrtCounts.digest);
        for (const Roundings::Rounding<double> &r : roundings) {
            roundCounts.digest = {};
            checkRoundingInMode(roundCounts, r, m, perExponent);
            checkArray(roundCounts, m, r.name, r.array);
            digests += Digests::line("double " + std::string(r.name) + " " + m.name + ", " + inputs,
                                     roundCounts.digest);
        }
    }
    Counts conversionCounts;
    const std::vector<std::uint64_t> conversionsIn = conversionInputs(perExponent);
    for (const Mode &m : modes) {
        std::fesetround(m.mode);
        for (std::size_t i = 0; i < Conversions::count; ++i) {
            const Conversions::Conversion<double> c = Conversions::at<double>(i);
            conversionCounts.digest = {};
            Digests::Digest narrow;
            checkConversion(conversionCounts, c, m, conversionsIn, narrow);
            const auto label = [&](const char *width) {
                std::string text = "double ";
                text += c.name;
                text += width;
                text += m.name;
                text += ", ";
                text += inputs;
                return text;
            };
            if (c.width == 64)
                digests += Digests::line(label(", 64 bits, "), conversionCounts.digest);
            digests += Digests::line(label(", as 32 bits, "), narrow);
        }
    }
    std::fesetround(FE_TONEAREST);
    if (errno != 0) {
        std::printf("FAILED: errno set to %d\n", errno);
        return 1;
    }
#if defined(STDLIB_WITH_MPFR)
    const char *sqrtReference = "against MPFR";
#else
    const char *sqrtReference = "digested only, no MPFR here";
#endif
    std::printf("sqrt %s: %" PRIu64 " inputs in 4 modes (%zu hard cases), each through the"
                " array form too, and %" PRIu64
                " through the constant algorithm to nearest, %" PRIu64 " mismatches\n",
                sqrtReference, sqrtCounts.checked, hard.size(), sqrtCounts.constantChecked,
                sqrtCounts.mismatches);
    std::printf("round, floor, ceil, trunc, nearbyint and rint against the integer bits and the C"
                " library: %" PRIu64
                " inputs in 4 modes, each through the array form too, and %" PRIu64
                " through the constant algorithm, %" PRIu64 " mismatches\n",
                roundCounts.checked, roundCounts.constantChecked, roundCounts.mismatches);
    std::printf(
        "lrint, llrint, lround and llround against the integer bits%s: %" PRIu64
        " conversions in 4 modes, %" PRIu64 " through the constant algorithm, %" PRIu64
        " mismatches\n",
        Conversions::libmLround ? " and the C library" : " (and lrint, llrint the C library)",
        conversionCounts.checked, conversionCounts.constantChecked, conversionCounts.mismatches);
    std::printf("%s", digests.c_str());
    if (sqrtCounts.mismatches + roundCounts.mismatches + conversionCounts.mismatches != 0)
        return 1;
    return digestFile != nullptr ? Digests::compare(digests, digestFile) : 0;
}
