// SPDX-License-Identifier: BSL-1.0
// Stdlib::Intrinsics against independent references for all 2^32 binary32
// inputs, in each of the four rounding modes.
//
// sqrt: the double-precision square root narrowed to float in the same mode,
// which is correctly rounded in every mode (53 >= 2 * 24 + 2, and directed
// roundings compose). A NaN input or one below zero must give a NaN.
// The roundings (round, floor, ceil, trunc, nearbyint, rint): the rounding in
// their direction computed on the integer bits, which no rounding mode can
// touch, and the C library's own function of the same rounding. A NaN input
// must give a NaN; FE_INEXACT must never be raised, but by rint, and by rint
// exactly where the result is not the argument; errno stays 0.
// The array forms of sqrt and the roundings: the bits of the scalar form on
// the same inputs, a slice at a time.
// The conversions (lrint, llrint, lround, llround): the integer of the same
// roundings on the bits (the mode's, or halfway away from zero), or the
// target's invalid value, with FE_INVALID and FE_INEXACT value by value, and
// the C library's own functions (lround and llround to nearest only: they
// ignore the mode). Their digests count every invalid result as one value, at
// the result's width and as 32 bits (a 64-bit result outside 32 bits counted
// invalid), so that Windows' 32-bit long compares with Linux.
//
// It also prints a digest of the results of each function in each mode, NaNs
// counted as one value whatever their sign and payload, and compares the digests
// with a file of those of another build or target when given one. --step N
// checks every N-th input only, whose digests are named so; --mode K checks
// the K-th mode only (0 to nearest, 1 downward, 2 upward, 3 toward zero: a
// slice of the run that CTest runs beside the others); --no-libm leaves the C
// library out, which is the same in every build.
//
//   ExhaustiveTest [--nearest-only | --mode K] [--step N] [--no-libm] [--digests FILE]
//
// Prints what it checked and the first mismatches in hexadecimal; exits 1 on
// any mismatch or differing digest.

#include "../Conversions.h"
#include "../Digest.h"
#include "../FloatBits.h"
#include "../RoundReference.h"
#include "../Roundings.h"
#include "Progress.h"

#include <Stdlib/Intrinsics>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cfenv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace {

using namespace FloatBits;

// FE_INVALID and FE_INEXACT: read after a call, and cleared before the next
// only where one was raised. On x86-64 in MXCSR directly, as the C library's
// feclearexcept also reloads the x87 environment; the C library's functions
// compared here raise their flags there too, but their flags are not compared
// (MinGW's lrint is x87 code). A read of MXCSR waits for every instruction
// before it, a write of a known value does not: the flags are cleared by
// writing MXCSR as it was, less its flags, when the block began.
struct Raised {
    bool invalid;
    bool inexact;
    [[nodiscard]] bool any() const { return invalid || inexact; }
};
#if defined(__x86_64__)
Raised readFlags()
{
    const unsigned csr = _mm_getcsr();
    return {(csr & _MM_EXCEPT_INVALID) != 0, (csr & _MM_EXCEPT_INEXACT) != 0};
}
class FlagClearer {
public:
    void operator()() const { _mm_setcsr(clean_); }

private:
    unsigned clean_ = _mm_getcsr() & ~static_cast<unsigned>(_MM_EXCEPT_MASK);
};
#else
// FPSR's cumulative flags, as the C library's functions read and clear them,
// without a call.
Raised readFlags()
{
    std::uint64_t fpsr = 0;
    __asm__ __volatile__("mrs %0, fpsr" : "=r"(fpsr));
    return {(fpsr & FE_INVALID) != 0, (fpsr & FE_INEXACT) != 0};
}
class FlagClearer {
public:
    void operator()() const { __asm__ __volatile__("msr fpsr, %0" : : "r"(clean_)); }

private:
    std::uint64_t clean_ = [] {
        std::uint64_t fpsr = 0;
        __asm__ __volatile__("mrs %0, fpsr" : "=r"(fpsr));
        return fpsr & ~static_cast<std::uint64_t>(FE_ALL_EXCEPT);
    }();
};
#endif

// The value a call is made on, and the value it gives, through an empty asm:
// the compiler can neither move the call across a read of the flags nor merge
// two calls of one value (lround and llround are one code where long is 64
// bits, whose flags would then be raised once).
template <class T> T opaque(T v)
{
#if defined(__x86_64__)
    __asm__ __volatile__("" : "+x"(v));
#else
    __asm__ __volatile__("" : "+w"(v));
#endif
    return v;
}
inline std::int64_t opaque(std::int64_t v)
{
    __asm__ __volatile__("" : "+r"(v));
    return v;
}

// The double square root narrowed to float; the compiler may not narrow it to a
// float square root.
std::uint32_t referenceSqrt(std::uint32_t x)
{
    return bitsOf(static_cast<float>(opaque(std::sqrt(static_cast<double>(fromBits(x))))));
}

struct Mismatch {
    const char *operation;
    const char *mode;
    std::uint32_t input;
    std::uint64_t got;
    std::uint64_t expected;
    const char *why;
};

constexpr std::size_t shownMismatches = 10;
constexpr std::uint64_t inputCount = std::uint64_t{1} << 32;
constexpr std::uint64_t blockSize = std::uint64_t{1} << 22;
constexpr std::uint64_t blocksPerMode = inputCount / blockSize;
const std::vector<Roundings::Rounding<float>> roundings = Roundings::all<float>();
constexpr std::size_t roundingCount = Roundings::count;
// The roundings, then sqrt, then each conversion at its width and as 32 bits.
constexpr std::size_t operations = roundingCount + 1 + 2 * Conversions::count;
constexpr std::size_t firstConversion = roundingCount + 1;
constexpr std::size_t modeCount = sizeof modes / sizeof modes[0];

std::string operationName(std::size_t op)
{
    if (op < roundings.size())
        return roundings[op].name;
    if (op < firstConversion)
        return "sqrt";
    const Conversions::Conversion<float> c = Conversions::at<float>((op - firstConversion) / 2);
    return std::string(c.name) + ((op - firstConversion) % 2 == 1 ? ", as 32 bits," : ", 64 bits,");
}

// What a run checks: modes of FloatBits::modes from firstMode on, every
// step-th input, and whether the C library is a reference too.
struct Options {
    std::size_t firstMode = 0;
    std::size_t modes = modeCount;
    std::uint32_t step = 1;
    bool libm = true;
};

class Check {
public:
    explicit Check(const Options &options)
        : workers_(Progress::workers()), firstMode_(options.firstMode),
          modesToCheck_(options.modes), step_(options.step), libm_(options.libm),
          blockDigests_(operations * modeCount * blocksPerMode)
    {
    }

    void run()
    {
        if (!roundings[rint_].raisesInexact) {
            modeError_ = "the last of the roundings is not rint";
            return;
        }
        Progress::run(workers_, "every function", next_, blocksPerMode * modesToCheck_,
                      [this] { work(); });
    }

    int report()
    {
        std::printf("sqrt, round, floor, ceil, trunc, nearbyint, rint, lrint, llrint, lround and"
                    " llround: %" PRIu64
                    " inputs in each of %zu rounding modes from %s, %u workers;"
                    " the roundings and conversions against the integer bits%s\n",
                    (inputCount + step_ - 1) / step_, modesToCheck_, modes[firstMode_].name,
                    workers_, libm_ ? " and the C library" : "");
        if (!modeError_.empty()) {
            std::printf("FAILED: %s\n", modeError_.c_str());
            return 1;
        }
        std::sort(shown_.begin(), shown_.end(), [](const Mismatch &a, const Mismatch &b) {
            return std::strcmp(a.operation, b.operation) < 0 ||
                   (a.operation == b.operation && a.input < b.input);
        });
        for (const Mismatch &m : shown_)
            std::printf("  %s, %s: input 0x%08" PRIX32 " gave 0x%" PRIX64 ", expected 0x%" PRIX64
                        "%s\n",
                        m.operation, m.mode, m.input, m.got, m.expected, m.why);
        const std::uint64_t total = mismatches_.load();
        std::printf("%" PRIu64 " mismatches\n", total);
        return total == 0 ? 0 : 1;
    }

    // "digest <operation> <mode>: 0x<hex>" lines, one per operation and mode.
    [[nodiscard]] std::string digests() const
    {
        std::string lines;
        for (std::size_t op = 0; op < operations; ++op) {
            for (std::size_t mode = firstMode_; mode < firstMode_ + modesToCheck_; ++mode) {
                Digests::Digest d;
                for (std::uint64_t block = 0; block < blocksPerMode; ++block)
                    d.add(blockDigests_[(op * modeCount + mode) * blocksPerMode + block]);
                if (op >= firstConversion && (op - firstConversion) % 2 == 0 &&
                    Conversions::at<float>((op - firstConversion) / 2).width == 32)
                    continue; // a 32-bit result has one digest, "as 32 bits"
                lines += Digests::line(
                    operationName(op) + " " + modes[mode].name +
                        (step_ == 1 ? "" : ", every " + std::to_string(step_) + "th input"),
                    d);
            }
        }
        return lines;
    }

private:
    // Sets the mode in this thread's MXCSR and proves that it took effect.
    bool enter(const Mode &m)
    {
        static volatile float two = 2.0F;
        std::fesetround(FE_UPWARD);
        const std::uint32_t up = bitsOf(Stdlib::Intrinsics::sqrt(two));
        std::fesetround(FE_DOWNWARD);
        const std::uint32_t down = bitsOf(Stdlib::Intrinsics::sqrt(two));
        std::fesetround(m.mode);
        const std::uint32_t here = bitsOf(Stdlib::Intrinsics::sqrt(two));
        const bool ok =
            up != down && here == (m.mode == FE_UPWARD ? up : down) && std::fegetround() == m.mode;
        if (!ok) {
            const std::lock_guard<std::mutex> lock(mutex_);
            modeError_ = std::string("rounding mode ") + m.name + " did not take effect";
        }
        return ok;
    }

    void work()
    {
        int current = -1;
        std::vector<Mismatch> found;
        for (;;) {
            const std::uint64_t task = next_++;
            if (task >= blocksPerMode * modesToCheck_)
                break;
            const std::size_t mode = firstMode_ + task / blocksPerMode;
            const Mode &m = modes[mode];
            if (m.mode != current) {
                if (!enter(m))
                    return;
                current = m.mode;
            }
            const std::uint64_t block = task % blocksPerMode;
            checkBlock(mode, block, found);
        }
        std::fesetround(FE_TONEAREST);
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const Mismatch &f : found)
            if (shown_.size() < shownMismatches)
                shown_.push_back(f);
    }

    // Calls f(i) for each i below N, i a constant: the loops over the
    // functions of one input unrolled, every call inlined, every index known.
    template <std::size_t N, class F> static void unrolled(F &&f)
    {
        unrolled(f, std::make_index_sequence<N>{});
    }
    template <class F, std::size_t... I>
    static void unrolled(F &&f, std::index_sequence<I...> /*indices*/)
    {
        (f(std::integral_constant<std::size_t, I>{}), ...);
    }
    // f(index, ours) for each rounding; f(index) for each conversion.
    template <class F> static void eachRounding(F &&f)
    {
        unrolled<roundingCount>([&](auto r) {
            Roundings::withForms<float>(
                r, [&](auto ours, auto /*constant*/, auto /*array*/) { f(r, ours); });
        });
    }
    template <class F> static void eachConversion(F &&f) { unrolled<Conversions::count>(f); }
    template <std::size_t C> static std::int64_t convert(float a)
    {
        namespace SI = Stdlib::Intrinsics;
        a = opaque(a);
        return opaque(C == 0   ? static_cast<std::int64_t>(SI::lrint(a))
                      : C == 1 ? static_cast<std::int64_t>(SI::llrint(a))
                      : C == 2 ? static_cast<std::int64_t>(SI::lround(a))
                               : static_cast<std::int64_t>(SI::llround(a)));
    }

    // One conversion's flags against those it must raise.
    template <class Note> // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    void checkFlags(std::size_t c, std::uint32_t x, std::int64_t got,
                    const Conversions::Result &want, Raised raised, Note &note) const
    {
        const char *name = conversions_[c].name;
        const auto g = static_cast<std::uint64_t>(got);
        const auto w = static_cast<std::uint64_t>(want.value);
        if (raised.invalid != want.invalid)
            note(name, x, g, w, raised.invalid ? " (FE_INVALID raised)" : " (no FE_INVALID)");
        if (raised.inexact != want.inexact)
            note(name, x, g, w, raised.inexact ? " (FE_INEXACT raised)" : " (no FE_INEXACT)");
    }

    using Conversion = Conversions::Conversion<float>;

    // The result of a 32-bit conversion from that of a 64-bit one.
    static Conversions::Result narrowed(const Conversions::Result &wide, std::uint32_t x)
    {
        if (!wide.invalid && wide.value == static_cast<std::int32_t>(wide.value))
            return wide;
        return {Conversions::invalidValue(isNan(x), (x >> 31) != 0, 32), true, false};
    }

    // What one input must give, made before any call is: the references of the
    // roundings and the conversions, and which calls must raise no flag.
    struct Expected {
        std::uint32_t rounding[roundingCount];
        Conversions::Result conversion[Conversions::count];
        bool quiet[Conversions::count];
        bool rintInexact;
        // A signalling NaN makes each rounding raise FE_INVALID, which is not
        // compared: those calls are made apart.
        bool signalling;
    };
    // What the calls on one input gave.
    struct Got {
        std::uint32_t rounding[roundingCount];
        std::int64_t conversion[Conversions::count];
    };

    // Every function on one block in one mode, a slice of inputs at a time:
    // first the references of each input; then the calls whose flags are
    // read, in loops that do nothing else, since a read of the flags waits for
    // every instruction before it: the calls that must raise no flag, their
    // flags read once an input (and, where any was raised, again one call at a
    // time to tell which); then each call that must raise one, alone, its
    // flags read right after it; then the values, sqrt, the C library's
    // functions, whose flags are not compared, and the array forms on the
    // slice. Flags are cleared only where some were raised. Keeps the digest
    // of each operation's results in the block.
    void checkBlock(std::size_t mode, std::uint64_t block, std::vector<Mismatch> &found)
    {
        using Conversions::Result;
        const Mode &m = modes[mode];
        const auto first = static_cast<std::uint32_t>(block * blockSize);
        std::uint64_t count = 0;
        auto note = [&](const char *op, std::uint32_t x, std::uint64_t got, std::uint64_t want,
                        const char *why) {
            ++count;
            if (found.size() < shownMismatches)
                found.push_back({op, m.name, x, got, want, why});
        };
        RoundReference::Direction directions[roundingCount];
        bool libmRounding[roundingCount];
        for (std::size_t r = 0; r < roundingCount; ++r) {
            directions[r] = roundings[r].in(m.mode);
            libmRounding[r] = libm_ && roundings[r].libm != nullptr &&
                              (roundings[r].followsMode || m.mode == FE_TONEAREST);
        }
        const RoundReference::Direction direction = RoundReference::directionOf(m.mode);
        const bool libmConversions =
            libm_ && (m.mode == FE_TONEAREST || direction != RoundReference::Direction::toEven);
        std::vector<Digests::Digest> digests(operations);
        bool dirty = true;
        const FlagClearer clearFlags;
        auto clean = [&dirty, &clearFlags] {
            if (dirty)
                clearFlags();
            dirty = false;
        };
        auto read = [&dirty] {
            const Raised raised = readFlags();
            dirty = raised.any();
            return raised;
        };

        // A slice stays in the cache: its inputs, what they must give, what
        // they gave, and the array forms' results.
        constexpr std::size_t slice = std::size_t{1} << 10;
        std::vector<std::uint32_t> xs(slice);
        std::vector<float> in(slice);
        std::vector<float> out(slice);
        std::vector<Expected> expected(slice);
        std::vector<Got> got(slice);
        // The scalar results of the roundings and sqrt, each operation's in a row.
        std::vector<std::uint32_t> scalar((roundingCount + 1) * slice);

        errno = 0;
        const std::uint64_t end = std::uint64_t{first} + blockSize;
        for (std::uint64_t i = first; i < end;) {
            std::size_t n = 0;
            for (; n < slice && i < end; ++n, i += step_) {
                xs[n] = static_cast<std::uint32_t>(i);
                in[n] = fromBits(xs[n]);
            }

            // Each input rounded in each direction, once, and what each
            // function must give.
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint32_t x = xs[k];
                Expected &e = expected[k];
                const bool nan = isNan(x);
                e.signalling = nan && (x & 0x00400000U) == 0;
                const RoundReference::Parts<float, std::uint32_t> parts(x);
                std::uint32_t integral[RoundReference::directionCount];
                unrolled<RoundReference::directionCount>([&](auto d) {
                    integral[d] = parts.in(static_cast<RoundReference::Direction>(d()));
                });
                unrolled<roundingCount>(
                    [&](auto r) { e.rounding[r] = integral[static_cast<int>(directions[r])]; });
                e.rintInexact = !nan && e.rounding[rint_] != x;
                // The conversions' references at 64 bits; narrowed, those of
                // a 32-bit long.
                const Result inMode = Conversions::fromIntegral<float>(
                    x, integral[static_cast<int>(direction)], 64, true);
                const Result away = Conversions::fromIntegral<float>(
                    x, integral[static_cast<int>(RoundReference::Direction::tiesAway)], 64,
                    Conversions::lroundRaisesInexact);
                eachConversion([&](auto c) {
                    const Result wide = c < 2 ? inMode : away;
                    e.conversion[c] = conversions_[c].width == 64 ? wide : narrowed(wide, x);
                    e.quiet[c] = !e.conversion[c].invalid && !e.conversion[c].inexact;
                });
            }

            // The calls that must raise nothing, their flags read once a
            // slice; where any was raised, again input by input, and then one
            // call at a time to tell which.
            auto quiet = [&](std::size_t k) {
                const Expected &e = expected[k];
                Got &g = got[k];
                const float f = in[k];
                if (!e.signalling)
                    eachRounding([&](auto r, auto ours) {
                        if (r != rint_ || !e.rintInexact)
                            g.rounding[r] = bitsOf(opaque(ours(opaque(f))));
                    });
                eachConversion([&](auto c) {
                    if (e.quiet[c])
                        g.conversion[c] = convert<c>(f);
                });
            };
            clean();
            for (std::size_t k = 0; k < n; ++k)
                quiet(k);
            const bool sliceRaised = read().any();
            for (std::size_t k = 0; sliceRaised && k < n; ++k) {
                clean();
                quiet(k);
                if (!read().any())
                    continue;
                const Expected &e = expected[k];
                Got &g = got[k];
                const float f = in[k];
                clean();
                if (!e.signalling)
                    eachRounding([&](auto r, auto ours) {
                        if (r != rint_ || !e.rintInexact) {
                            g.rounding[r] = bitsOf(opaque(ours(opaque(f))));
                            const Raised raised = read();
                            if (raised.invalid)
                                note(roundings[r].name, xs[k], g.rounding[r], e.rounding[r],
                                     " (FE_INVALID raised)");
                            if (raised.inexact)
                                note(roundings[r].name, xs[k], g.rounding[r], e.rounding[r],
                                     " (FE_INEXACT raised)");
                            clean();
                        }
                    });
                eachConversion([&](auto c) {
                    if (e.quiet[c]) {
                        g.conversion[c] = convert<c>(f);
                        checkFlags(c, xs[k], g.conversion[c], e.conversion[c], read(), note);
                        clean();
                    }
                });
            }

            // The calls that must raise a flag, one at a time.
            Roundings::withForms<float>(rint_, [&](auto ours, auto /*constant*/, auto /*array*/) {
                for (std::size_t k = 0; k < n; ++k) {
                    const Expected &e = expected[k];
                    if (e.signalling || !e.rintInexact)
                        continue;
                    clean();
                    got[k].rounding[rint_] = bitsOf(opaque(ours(opaque(in[k]))));
                    if (!read().inexact)
                        note(roundings[rint_].name, xs[k], got[k].rounding[rint_],
                             e.rounding[rint_], " (no FE_INEXACT)");
                }
            });
            eachConversion([&](auto c) {
                for (std::size_t k = 0; k < n; ++k) {
                    const Expected &e = expected[k];
                    if (e.quiet[c])
                        continue;
                    clean();
                    got[k].conversion[c] = convert<c>(in[k]);
                    checkFlags(c, xs[k], got[k].conversion[c], e.conversion[c], read(), note);
                }
            });
            for (std::size_t k = 0; k < n; ++k)
                if (expected[k].signalling) {
                    eachRounding([&](auto r, auto ours) {
                        got[k].rounding[r] = bitsOf(ours(opaque(in[k])));
                    });
                    dirty = true;
                }

            // The values and the digests; sqrt; the C library's functions,
            // those that ignore the mode to nearest only.
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint32_t x = xs[k];
                const float f = in[k];
                const bool nan = isNan(x);
                const Expected &e = expected[k];
                const Got &g = got[k];
                unrolled<roundingCount>([&](auto r) {
                    scalar[r * slice + k] = g.rounding[r];
                    digests[r].addResult(g.rounding[r]);
                    if (nan ? !isNan(g.rounding[r]) : g.rounding[r] != e.rounding[r])
                        note(roundings[r].name, x, g.rounding[r], e.rounding[r], "");
                });
                eachConversion([&](auto c) {
                    const Result &want = e.conversion[c];
                    if (g.conversion[c] != want.value)
                        note(conversions_[c].name, x, static_cast<std::uint64_t>(g.conversion[c]),
                             static_cast<std::uint64_t>(want.value), "");
                    // Every invalid result counts as one value; as 32 bits, so
                    // does every result outside them.
                    constexpr std::uint64_t invalidMark = 0x8000000000000000U;
                    digests[firstConversion + 2 * c].add(
                        want.invalid ? invalidMark : static_cast<std::uint64_t>(g.conversion[c]));
                    const bool narrowInvalid =
                        want.invalid ||
                        g.conversion[c] != static_cast<std::int32_t>(g.conversion[c]);
                    digests[firstConversion + 2 * c + 1].add(
                        narrowInvalid ? invalidMark : static_cast<std::uint64_t>(g.conversion[c]));
                });
                const std::uint32_t root = bitsOf(Stdlib::Intrinsics::sqrt(opaque(f)));
                scalar[roundingCount * slice + k] = root;
                digests[roundingCount].addResult(root);
                const bool rootNan = nan || (x > 0x80000000U);
                if (rootNan ? !isNan(root) : root != referenceSqrt(x))
                    note("sqrt", x, root, rootNan ? 0x7FC00000U : referenceSqrt(x),
                         rootNan ? " (a NaN)" : "");

                unrolled<roundingCount>([&](auto r) {
                    if (libmRounding[r]) {
                        const std::uint32_t libm = bitsOf(roundings[r].libm(f));
                        if (nan ? !isNan(libm) : g.rounding[r] != libm)
                            note(roundings[r].name, x, g.rounding[r], libm, " (the C library's)");
                    }
                });
                if (libmConversions)
                    eachConversion([&](auto c) {
                        const Conversion &conversion = conversions_[c];
                        if (conversion.libm == nullptr ||
                            (!conversion.followsMode && m.mode != FE_TONEAREST))
                            return;
                        const std::int64_t libm = conversion.libm(f);
                        if (libm != g.conversion[c])
                            note(conversion.name, x, static_cast<std::uint64_t>(g.conversion[c]),
                                 static_cast<std::uint64_t>(libm), " (the C library's)");
                    });
            }
            dirty = true;

            // Each array form on the slice must give the bits of the scalar form.
            auto compare = [&](std::size_t op, const char *name) {
                const std::uint32_t *want = &scalar[op * slice];
                if (std::memcmp(out.data(), want, n * sizeof want[0]) != 0)
                    for (std::size_t k = 0; k < n; ++k)
                        if (bitsOf(out[k]) != want[k])
                            note(name, xs[k], bitsOf(out[k]), want[k], " (the array form)");
            };
            unrolled<roundingCount>([&](auto r) {
                Roundings::withForms<float>(r, [&](auto /*ours*/, auto /*constant*/, auto array) {
                    array(in.data(), out.data(), n);
                });
                compare(r, roundings[r].name);
            });
            Stdlib::Intrinsics::sqrt(in.data(), out.data(), n);
            compare(roundingCount, "sqrt");
        }
        if (errno != 0)
            note("a function", first, 0, 0, " (errno set in this block)");
        for (std::size_t op = 0; op < operations; ++op)
            blockDigests_[(op * modeCount + mode) * blocksPerMode + block] = digests[op].value();
        mismatches_ += count;
    }

    const unsigned workers_;
    const std::size_t firstMode_;
    const std::size_t modesToCheck_;
    const std::uint32_t step_;
    const bool libm_;
    // The one rounding that raises FE_INEXACT: withForms' last.
    static constexpr std::size_t rint_ = roundingCount - 1;
    const std::vector<Conversions::Conversion<float>> conversions_ = [] {
        std::vector<Conversions::Conversion<float>> all;
        for (std::size_t c = 0; c < Conversions::count; ++c)
            all.push_back(Conversions::at<float>(c));
        return all;
    }();
    std::vector<std::uint64_t> blockDigests_;
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::uint64_t> mismatches_{0};
    std::mutex mutex_;
    std::vector<Mismatch> shown_;
    std::string modeError_;
};

} // namespace

int main(int argc, char **argv)
{
    Options options;
    const char *digestFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--nearest-only") == 0) {
            options.modes = 1;
        } else if (std::strcmp(argv[i], "--mode") == 0 && i + 1 < argc &&
                   std::strlen(argv[i + 1]) == 1 && argv[i + 1][0] >= '0' &&
                   argv[i + 1][0] < static_cast<char>('0' + modeCount)) {
            options.firstMode = static_cast<std::size_t>(argv[++i][0] - '0');
            options.modes = 1;
        } else if (std::strcmp(argv[i], "--digests") == 0 && i + 1 < argc) {
            digestFile = argv[++i];
        } else if (std::strcmp(argv[i], "--no-libm") == 0) {
            options.libm = false;
        } else if (std::strcmp(argv[i], "--step") == 0 && i + 1 < argc &&
                   std::atoi(argv[i + 1]) > 0) {
            options.step = static_cast<std::uint32_t>(std::atoi(argv[++i]));
        } else {
            std::printf("usage: ExhaustiveTest [--nearest-only | --mode K] [--step N] [--no-libm]"
                        " [--digests FILE]\n");
            return 2;
        }
    }
    Check check(options);
    check.run();
    const int status = check.report();
    const std::string digests = check.digests();
    std::printf("%s", digests.c_str());
    if (status != 0)
        return status;
    return digestFile != nullptr ? Digests::compare(digests, digestFile) : 0;
}
