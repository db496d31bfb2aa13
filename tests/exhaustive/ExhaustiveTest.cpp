// Stdlib::Intrinsics against independent references for all 2^32 binary32
// inputs, in each of the four rounding modes.
//
// sqrt: the double-precision square root narrowed to float in the same mode,
// which is correctly rounded in every mode (53 >= 2 * 24 + 2, and directed
// roundings compose). A NaN input or one below zero must give a NaN.
// round: ties to even computed on the integer bits, which no rounding mode can
// touch. A NaN input must give a NaN, and FE_INEXACT must never be raised.
//
// Prints what it checked and the first mismatches in hexadecimal; exits 1 on any.

#include "../FloatBits.h"

#include <Stdlib/Intrinsics>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace FloatBits;

std::uint32_t referenceSqrt(std::uint32_t x)
{
    double root = std::sqrt(static_cast<double>(fromBits(x)));
    // Keeps the compiler from narrowing the double square root to SQRTSS.
    asm("" : "+x"(root));
    return bitsOf(static_cast<float>(root));
}

std::uint32_t referenceRound(std::uint32_t x)
{
    const std::uint32_t sign = x & 0x80000000U;
    const std::uint32_t exponent = (x >> 23) & 0xFFU;
    if (exponent >= 150) // |x| >= 2^23, an infinity or a NaN: already integral
        return x;
    if (exponent < 126) // |x| < 0.5
        return sign;
    const std::uint32_t fractionBits = 150 - exponent; // 1 to 24
    const std::uint32_t significand = (x & 0x7FFFFFU) | 0x800000U;
    std::uint32_t integer = significand >> fractionBits;
    const std::uint32_t rest = significand & ((1U << fractionBits) - 1);
    const std::uint32_t half = 1U << (fractionBits - 1);
    if (rest > half || (rest == half && (integer & 1U) != 0))
        ++integer;
    return sign | bitsOf(static_cast<float>(integer)); // exact: integer <= 2^24
}

struct Mismatch {
    const char *operation;
    const char *mode;
    std::uint32_t input;
    std::uint32_t got;
    std::uint32_t expected;
    const char *why;
};

constexpr std::size_t shownMismatches = 10;
constexpr std::uint64_t inputCount = std::uint64_t{1} << 32;
constexpr std::uint64_t blockSize = std::uint64_t{1} << 22;
constexpr std::uint64_t blocksPerMode = inputCount / blockSize;

class Check {
public:
    explicit Check(unsigned workers) : workers_(workers) {}

    void run()
    {
        std::vector<std::thread> threads;
        for (unsigned i = 0; i < workers_; ++i)
            threads.emplace_back([this] { work(); });
        for (std::thread &t : threads)
            t.join();
    }

    int report()
    {
        std::printf("sqrt and round: %" PRIu64 " inputs in each of 4 rounding modes, %u workers\n",
                    inputCount, workers_);
        if (!modeError_.empty()) {
            std::printf("FAILED: %s\n", modeError_.c_str());
            return 1;
        }
        std::sort(shown_.begin(), shown_.end(), [](const Mismatch &a, const Mismatch &b) {
            return std::strcmp(a.operation, b.operation) < 0 ||
                   (a.operation == b.operation && a.input < b.input);
        });
        for (const Mismatch &m : shown_)
            std::printf("  %s, %s: input 0x%08" PRIX32 " gave 0x%08" PRIX32
                        ", expected 0x%08" PRIX32 "%s\n",
                        m.operation, m.mode, m.input, m.got, m.expected, m.why);
        const std::uint64_t total = mismatches_.load();
        std::printf("%" PRIu64 " mismatches\n", total);
        return total == 0 ? 0 : 1;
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
            if (task >= blocksPerMode * 4)
                break;
            const Mode &m = modes[task / blocksPerMode];
            if (m.mode != current) {
                if (!enter(m))
                    return;
                current = m.mode;
            }
            const auto first = static_cast<std::uint32_t>((task % blocksPerMode) * blockSize);
            checkBlock(m, first, found);
        }
        std::fesetround(FE_TONEAREST);
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const Mismatch &f : found)
            if (shown_.size() < shownMismatches)
                shown_.push_back(f);
    }

    void checkBlock(const Mode &m, std::uint32_t first, std::vector<Mismatch> &found)
    {
        const std::uint32_t last = first + static_cast<std::uint32_t>(blockSize - 1);
        std::uint64_t count = 0;
        auto note = [&](const char *op, std::uint32_t x, std::uint32_t got, std::uint32_t want,
                        const char *why) {
            ++count;
            if (found.size() < shownMismatches)
                found.push_back({op, m.name, x, got, want, why});
        };

        std::feclearexcept(FE_ALL_EXCEPT);
        for (std::uint32_t x = first;; ++x) {
            const std::uint32_t got = bitsOf(Stdlib::Intrinsics::round(fromBits(x)));
            const std::uint32_t want = referenceRound(x);
            if (isNan(x) ? !isNan(got) : got != want)
                note("round", x, got, want, "");
            if (x == last)
                break;
        }
        if (std::fetestexcept(FE_INEXACT) != 0)
            note("round", first, 0, 0, " (FE_INEXACT raised in this block)");

        for (std::uint32_t x = first;; ++x) {
            const std::uint32_t got = bitsOf(Stdlib::Intrinsics::sqrt(fromBits(x)));
            const bool wantNan = isNan(x) || (x > 0x80000000U);
            if (wantNan ? !isNan(got) : got != referenceSqrt(x))
                note("sqrt", x, got, wantNan ? 0x7FC00000U : referenceSqrt(x),
                     wantNan ? " (a NaN)" : "");
            if (x == last)
                break;
        }
        mismatches_ += count;
    }

    const unsigned workers_;
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::uint64_t> mismatches_{0};
    std::mutex mutex_;
    std::vector<Mismatch> shown_;
    std::string modeError_;
};

} // namespace

int main()
{
    Check check(std::max(1U, std::thread::hardware_concurrency()));
    check.run();
    return check.report();
}
