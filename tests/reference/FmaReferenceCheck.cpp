// SPDX-License-Identifier: BSL-1.0
// fma, float and double, in each of the four rounding modes:
//   - random triples at every combination of exponents (subnormals, zeros and
//     infinities too), and addends placed near the product, its negative
//     rounded (the product's rounding error) and exact cancellations, against
//     MPFR's correctly rounded fused multiply-add: the result bit for bit and
//     all five flags, underflow by the target's tininess rule (after rounding
//     on x86-64, before on AArch64);
//   - the constant algorithm, called at run time, on the same triples to
//     nearest; the array form against the scalar calls in every mode;
//   - with --glibc FILE, glibc's own fma vectors: every case in its modes, its
//     result (any quiet NaN where it wants one), the flags it requires and none
//     it neither requires nor allows, errno left 0.
// It prints a digest of the results of each format and mode, and compares them
// with a file of those of another target when given one: a target without MPFR
// (STDLIB_WITH_MPFR undefined) checks its random triples that way alone.
//
//   FmaReferenceCheck [triples per format and mode, default 1000000]
//                     [--digests FILE] [--glibc FILE]
//
// Prints what it checked and the first mismatches; exits 1 on any mismatch or
// differing digest, 2 on a file it cannot read or parse.

#include "../Digest.h"
#include "../FloatBits.h"
#include "FmaTriples.h"

#include <Stdlib/Intrinsics>

#if defined(STDLIB_WITH_MPFR)
#include <mpfr.h>
#endif

#include <cerrno>
#include <cfenv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace SI = Stdlib::Intrinsics;
using namespace FloatBits;

using FmaTriples::Format;
using FmaTriples::Random;
using FmaTriples::triple;

struct Outcome {
    std::uint64_t bits;
    int flags;
};

// Our fma, with the flags it raises; the arguments pass through volatiles so
// that nothing is folded, and the result is made before the flags are read.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a, b and c as fma's
template <class T> Outcome ours(T a, T b, T c)
{
    static volatile T x;
    static volatile T y;
    static volatile T z;
    x = a;
    y = b;
    z = c;
    clearFlags();
    T result = SI::fma(static_cast<T>(x), static_cast<T>(y), static_cast<T>(z));
#if defined(__x86_64__)
    __asm__ __volatile__("" : "+x"(result));
#else
    __asm__ __volatile__("" : "+w"(result));
#endif
    const int flags = raisedFlags();
    return {bitsOf(result), flags};
}

#if defined(STDLIB_WITH_MPFR)
mpfr_rnd_t mpfrMode(int mode)
{
    return mode == FE_DOWNWARD     ? MPFR_RNDD
           : mode == FE_UPWARD     ? MPFR_RNDU
           : mode == FE_TOWARDZERO ? MPFR_RNDZ
                                   : MPFR_RNDN;
}

void setExact(mpfr_t v, float x)
{
    mpfr_set_flt(v, x, MPFR_RNDN);
}
void setExact(mpfr_t v, double x)
{
    mpfr_set_d(v, x, MPFR_RNDN);
}
void get(mpfr_t v, float &x)
{
    x = mpfr_get_flt(v, MPFR_RNDN);
}
void get(mpfr_t v, double &x)
{
    x = mpfr_get_d(v, MPFR_RNDN);
}

// MPFR's fused multiply-add in the format: the result, and the flags the
// instruction must raise. Tininess after rounding: the result rounded to the
// format's precision with an unbounded exponent is below the smallest normal
// number; before rounding: the exact value is (rounded toward zero, at any
// precision, it is below too).
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a, b and c as fma's
template <class T> Outcome reference(T a, T b, T c, int mode)
{
    const int digits = Format<T>::digits;
    const int emax = 1 << (Format<T>::exponentBits - 1); // MPFR's: x < 2^emax
    const int emin = 3 - emax;                           // of the smallest normal, 2^(emin-1)
    const mpfr_rnd_t rnd = mpfrMode(mode);
    mpfr_t x;
    mpfr_t y;
    mpfr_t z;
    mpfr_t r;
    mpfr_inits2(digits, x, y, z, r, static_cast<mpfr_ptr>(nullptr));
    setExact(x, a);
    setExact(y, b);
    setExact(z, c);
    // Unbounded: tininess after rounding, and overflow.
    mpfr_clear_flags();
    mpfr_fma(r, x, y, z, rnd);
    const bool nan = mpfr_nan_p(r) != 0;
    const bool finite =
        mpfr_number_p(r) != 0 && mpfr_number_p(x) && mpfr_number_p(y) && mpfr_number_p(z);
    const bool tinyAfter = finite && !mpfr_zero_p(r) && mpfr_get_exp(r) < emin;
    const bool overflow = finite && !mpfr_zero_p(r) && mpfr_get_exp(r) > emax;
    mpfr_fma(r, x, y, z, MPFR_RNDZ);
    const bool tinyBefore = finite && !mpfr_zero_p(r) && mpfr_get_exp(r) < emin;
    // In the format's range, subnormals emulated.
    const mpfr_exp_t oldMin = mpfr_get_emin();
    const mpfr_exp_t oldMax = mpfr_get_emax();
    mpfr_set_emin(emin - digits + 1);
    mpfr_set_emax(emax);
    int t = mpfr_fma(r, x, y, z, rnd);
    t = mpfr_check_range(r, t, rnd);
    t = mpfr_subnormalize(r, t, rnd);
    mpfr_set_emin(oldMin);
    mpfr_set_emax(oldMax);
    T result;
    get(r, result);
    mpfr_clears(x, y, z, r, static_cast<mpfr_ptr>(nullptr));
    int flags = 0;
    if (nan)
        flags |= FE_INVALID; // no NaN operands are given: inf * 0 or inf - inf
    if (t != 0 || overflow)
        flags |= FE_INEXACT;
    if (overflow)
        flags |= FE_OVERFLOW;
    if (t != 0 && (tininessAfterRounding ? tinyAfter : tinyBefore))
        flags |= FE_UNDERFLOW;
    return {nan ? ~std::uint64_t{0} : bitsOf(result), flags};
}
#endif

struct Counts {
    std::uint64_t checked = 0;
    std::uint64_t mismatches = 0;
    // How many raised each flag, and gave a zero of finite nonzero operands.
    std::uint64_t inexact = 0;
    std::uint64_t underflow = 0;
    std::uint64_t overflow = 0;
    std::uint64_t invalid = 0;
    std::uint64_t cancelled = 0;
};

template <class T>
void mismatch(Counts &counts, const Mode &m, T a, T b, T c, const Outcome &got, const Outcome &want,
              const char *what)
{
    if (++counts.mismatches <= 10)
        std::printf("  %s %s, %s: fma(%a, %a, %a) gave 0x%" PRIX64
                    " flags 0x%X, expected 0x%" PRIX64 " flags 0x%X\n",
                    what, Format<T>::name, m.name, static_cast<double>(a), static_cast<double>(b),
                    static_cast<double>(c), got.bits, got.flags, want.bits, want.flags);
}

// The random triples of one format in one mode; returns their digest line.
template <class T> std::string randomTriples(std::uint64_t count, const Mode &m, Counts &counts)
{
    Random r;
    Digests::Digest digest;
    std::vector<T> as;
    std::vector<T> bs;
    std::vector<T> cs;
    std::vector<std::uint64_t> results;
    // The triples made to nearest, then our results in the mode, set once.
    std::vector<T> triples(3 * count);
    for (std::uint64_t i = 0; i < count; ++i)
        triple(r, triples[3 * i], triples[3 * i + 1], triples[3 * i + 2]);
    std::vector<Outcome> outcomes(count);
    std::fesetround(m.mode);
    for (std::uint64_t i = 0; i < count; ++i)
        outcomes[i] = ours(triples[3 * i], triples[3 * i + 1], triples[3 * i + 2]);
    std::fesetround(FE_TONEAREST);
    for (std::uint64_t i = 0; i < count; ++i) {
        const T a = triples[3 * i];
        const T b = triples[3 * i + 1];
        const T c = triples[3 * i + 2];
        const Outcome &got = outcomes[i];
        digest.addResult(static_cast<typename Format<T>::Bits>(got.bits));
        ++counts.checked;
        counts.inexact += (got.flags & FE_INEXACT) != 0 ? 1 : 0;
        counts.underflow += (got.flags & FE_UNDERFLOW) != 0 ? 1 : 0;
        counts.overflow += (got.flags & FE_OVERFLOW) != 0 ? 1 : 0;
        counts.invalid += (got.flags & FE_INVALID) != 0 ? 1 : 0;
        counts.cancelled += a != 0 && b != 0 && c != 0 && got.flags == 0 &&
                                    fromBits(static_cast<typename Format<T>::Bits>(got.bits)) == 0
                                ? 1
                                : 0;
#if defined(STDLIB_WITH_MPFR)
        const Outcome want = reference(a, b, c, m.mode);
        const bool same = want.bits == ~std::uint64_t{0}
                              ? isNan(static_cast<typename Format<T>::Bits>(got.bits))
                              : got.bits == want.bits;
        if (!same || got.flags != want.flags)
            mismatch(counts, m, a, b, c, got, want, "MPFR:");
#endif
        // The constant algorithm, to nearest, and the array form below.
        if (m.mode == FE_TONEAREST) {
            const std::uint64_t constant = bitsOf(SI::detail::constantFma(a, b, c));
            const bool agrees = isNan(static_cast<typename Format<T>::Bits>(got.bits))
                                    ? isNan(static_cast<typename Format<T>::Bits>(constant))
                                    : constant == got.bits;
            if (!agrees)
                mismatch(counts, m, a, b, c, {constant, 0}, got, "constant:");
        }
        if (i % 7 == 0) {
            as.push_back(a);
            bs.push_back(b);
            cs.push_back(c);
            results.push_back(got.bits);
        }
    }
    // The array form, in place over c, bit for bit the scalar calls.
    std::fesetround(m.mode);
    SI::fma(as.data(), bs.data(), cs.data(), cs.data(), cs.size());
    std::fesetround(FE_TONEAREST);
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const std::uint64_t got = bitsOf(cs[i]);
        const bool same = isNan(static_cast<typename Format<T>::Bits>(results[i]))
                              ? isNan(static_cast<typename Format<T>::Bits>(got))
                              : got == results[i];
        if (!same)
            mismatch(counts, m, as[i], bs[i], T{}, {got, 0}, {results[i], 0}, "array:");
    }
    return Digests::line(std::string("fma ") + Format<T>::name + " " + m.name + ", " +
                             std::to_string(count) + " triples",
                         digest);
}

bool parseFlags(const std::string &text, int &flags)
{
    flags = 0;
    if (text == "-")
        return true;
    std::istringstream names(text);
    for (std::string name; std::getline(names, name, ',');) {
        const int flag = name == "inexact"     ? FE_INEXACT
                         : name == "invalid"   ? FE_INVALID
                         : name == "divbyzero" ? FE_DIVBYZERO
                         : name == "overflow"  ? FE_OVERFLOW
                         : name == "underflow" ? FE_UNDERFLOW
                                               : 0;
        if (flag == 0)
            return false;
        flags |= flag;
    }
    return true;
}

// One of glibc's lines, "fma format tininess mode a b c want required allowed
// errno", in each of its modes: the number of failures, or -1 if it does not
// parse.
template <class T> int glibcCase(const std::vector<std::string> &f, const std::string &where)
{
    using Bits = typename Format<T>::Bits;
    Bits in[4];
    for (std::size_t i = 0; i < 4; ++i) {
        char *end = nullptr;
        in[i] = static_cast<Bits>(std::strtoull(f[4 + i].c_str(), &end, 16));
        if (*end != '\0')
            return -1;
    }
    int required = 0;
    int allowed = 0;
    if (!parseFlags(f[8], required) || !parseFlags(f[9], allowed) || (f[10] != "0" && f[10] != "-"))
        return -1;
    const bool wantNan = isNan(in[3]);
    int failures = 0;
    for (const Mode &m : modes) {
        static const char *const names[] = {"tonearest", "downward", "upward", "towardzero"};
        if (f[3] != "all" && f[3] != names[&m - modes])
            continue;
        std::fesetround(m.mode);
        errno = 0;
        const Outcome got = ours(fromBits(in[0]), fromBits(in[1]), fromBits(in[2]));
        const int error = errno;
        std::fesetround(FE_TONEAREST);
        const auto bits = static_cast<Bits>(got.bits);
        const Bits quiet = Bits{1} << (Format<T>::digits - 2);
        const bool valueOk = wantNan ? isNan(bits) && (bits & quiet) != 0 : bits == in[3];
        const bool flagsOk =
            (got.flags & required) == required && (got.flags & ~(required | allowed)) == 0;
        if (!valueOk || !flagsOk || error != 0) {
            ++failures;
            std::printf("FAILED %s, %s: gave 0x%" PRIX64 " flags 0x%X errno %d (want 0x%" PRIX64
                        ", required 0x%X, allowed 0x%X)\n",
                        where.c_str(), m.name, got.bits, got.flags, error,
                        static_cast<std::uint64_t>(in[3]), required, allowed);
        }
    }
    return failures;
}

// glibc's vectors: the number of failures, or -1 on a file it cannot read or
// parse; the lines of the other tininess rule are left out.
int glibcVectors(const char *path, int &cases)
{
    std::ifstream file(path);
    if (!file) {
        std::printf("cannot read %s\n", path);
        return -1;
    }
    const char *const here = tininessAfterRounding ? "after" : "before";
    int failures = 0;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line.substr(0, line.find('#')));
        std::vector<std::string> f;
        for (std::string field; fields >> field;)
            f.push_back(field);
        const std::string where = std::string(path) + ":" + std::to_string(number);
        if (f.size() != 11 || f[0] != "fma" || (f[1] != "binary32" && f[1] != "binary64") ||
            (f[2] != "any" && f[2] != "after" && f[2] != "before")) {
            std::printf("cannot parse %s: %s\n", where.c_str(), line.c_str());
            return -1;
        }
        if (f[2] != "any" && f[2] != here)
            continue;
        ++cases;
        const int failed =
            f[1] == "binary32" ? glibcCase<float>(f, where) : glibcCase<double>(f, where);
        if (failed < 0) {
            std::printf("cannot parse %s: %s\n", where.c_str(), line.c_str());
            return -1;
        }
        failures += failed;
    }
    return failures;
}

} // namespace

int main(int argc, char **argv)
{
    std::uint64_t count = 1000000;
    const char *digestFile = nullptr;
    const char *glibcFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--digests") == 0 && i + 1 < argc)
            digestFile = argv[++i];
        else if (std::strcmp(argv[i], "--glibc") == 0 && i + 1 < argc)
            glibcFile = argv[++i];
        else if (std::atoll(argv[i]) > 0)
            count = static_cast<std::uint64_t>(std::atoll(argv[i]));
        else {
            std::printf("usage: FmaReferenceCheck [triples] [--digests FILE] [--glibc FILE]\n");
            return 2;
        }
    }
    Counts counts;
    std::string digests;
    for (const Mode &m : modes) {
        digests += randomTriples<float>(count, m, counts);
        digests += randomTriples<double>(count, m, counts);
    }
#if defined(STDLIB_WITH_MPFR)
    const char *against = "MPFR, the constant algorithm to nearest and the array form";
#else
    const char *against = "the constant algorithm to nearest, the array form and the digests";
#endif
    std::printf("fma: %" PRIu64 " random triples in float and double, in 4 modes, against %s;"
                " tininess %s rounding; %" PRIu64 " inexact, %" PRIu64 " underflowing, %" PRIu64
                " overflowing, %" PRIu64 " invalid, %" PRIu64 " exact cancellations\n%" PRIu64
                " mismatches\n",
                counts.checked, against, tininessAfterRounding ? "after" : "before", counts.inexact,
                counts.underflow, counts.overflow, counts.invalid, counts.cancelled,
                counts.mismatches);
    std::printf("%s", digests.c_str());
    int status = counts.mismatches == 0 ? 0 : 1;
    if (glibcFile != nullptr) {
        int cases = 0;
        const int failures = glibcVectors(glibcFile, cases);
        if (failures < 0)
            return 2;
        std::printf("glibc's fma vectors: %d cases, %d failures\n", cases, failures);
        status = failures == 0 && cases > 0 ? status : 1;
    }
    if (digestFile != nullptr && Digests::compare(digests, digestFile) != 0)
        status = 1;
    return status;
}
