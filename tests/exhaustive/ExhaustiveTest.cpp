// Stdlib::Intrinsics against independent references for all 2^32 binary32
// inputs, in each of the four rounding modes.
//
// sqrt: the double-precision square root narrowed to float in the same mode,
// which is correctly rounded in every mode (53 >= 2 * 24 + 2, and directed
// roundings compose). A NaN input or one below zero must give a NaN.
// round: ties to even computed on the integer bits, which no rounding mode can
// touch. A NaN input must give a NaN, and FE_INEXACT must never be raised.
//
// It also prints a digest of the results of each function in each mode, NaNs
// counted as one value whatever their sign and payload, and compares the digests
// with a file of those of another build or target when given one.
//
//   ExhaustiveTest [--nearest-only] [--digests FILE]
//
// Prints what it checked and the first mismatches in hexadecimal; exits 1 on
// any mismatch or differing digest.

#include "../Digest.h"
#include "../FloatBits.h"
#include "../RoundReference.h"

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
    // Keeps the compiler from narrowing the double square root to a float one.
#if defined(__x86_64__)
    asm("" : "+x"(root));
#else
    asm("" : "+w"(root));
#endif
    return bitsOf(static_cast<float>(root));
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
constexpr std::size_t operations = 2; // round, sqrt
constexpr const char *operationNames[operations] = {"round", "sqrt"};
constexpr std::size_t modeCount = sizeof modes / sizeof modes[0];

class Check {
public:
    explicit Check(std::size_t modesToCheck)
        : workers_(std::max(1U, std::thread::hardware_concurrency())), modesToCheck_(modesToCheck),
          blockDigests_(operations * modeCount * blocksPerMode)
    {
    }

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
        std::printf("sqrt and round: %" PRIu64
                    " inputs in each of %zu rounding modes, %u workers\n",
                    inputCount, modesToCheck_, workers_);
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

    // "digest <operation> <mode>: 0x<hex>" lines, one per operation and mode.
    [[nodiscard]] std::string digests() const
    {
        std::string lines;
        for (std::size_t op = 0; op < operations; ++op) {
            for (std::size_t mode = 0; mode < modesToCheck_; ++mode) {
                Digests::Digest d;
                for (std::uint64_t block = 0; block < blocksPerMode; ++block)
                    d.add(blockDigests_[(op * modeCount + mode) * blocksPerMode + block]);
                lines += Digests::line(std::string(operationNames[op]) + " " + modes[mode].name, d);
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
            const std::size_t mode = task / blocksPerMode;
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

    // Checks one block of inputs in one mode, and keeps its two digests.
    void checkBlock(std::size_t mode, std::uint64_t block, std::vector<Mismatch> &found)
    {
        const Mode &m = modes[mode];
        const auto first = static_cast<std::uint32_t>(block * blockSize);
        const std::uint32_t last = first + static_cast<std::uint32_t>(blockSize - 1);
        std::uint64_t count = 0;
        auto note = [&](const char *op, std::uint32_t x, std::uint32_t got, std::uint32_t want,
                        const char *why) {
            ++count;
            if (found.size() < shownMismatches)
                found.push_back({op, m.name, x, got, want, why});
        };

        std::feclearexcept(FE_ALL_EXCEPT);
        Digests::Digest rounds;
        for (std::uint32_t x = first;; ++x) {
            const std::uint32_t got = bitsOf(Stdlib::Intrinsics::round(fromBits(x)));
            const std::uint32_t want = RoundReference::roundToEven(x);
            rounds.addResult(got);
            if (isNan(x) ? !isNan(got) : got != want)
                note("round", x, got, want, "");
            if (x == last)
                break;
        }
        if (std::fetestexcept(FE_INEXACT) != 0)
            note("round", first, 0, 0, " (FE_INEXACT raised in this block)");
        blockDigests_[mode * blocksPerMode + block] = rounds.value();

        Digests::Digest roots;
        for (std::uint32_t x = first;; ++x) {
            const std::uint32_t got = bitsOf(Stdlib::Intrinsics::sqrt(fromBits(x)));
            roots.addResult(got);
            const bool wantNan = isNan(x) || (x > 0x80000000U);
            if (wantNan ? !isNan(got) : got != referenceSqrt(x))
                note("sqrt", x, got, wantNan ? 0x7FC00000U : referenceSqrt(x),
                     wantNan ? " (a NaN)" : "");
            if (x == last)
                break;
        }
        blockDigests_[(modeCount + mode) * blocksPerMode + block] = roots.value();
        mismatches_ += count;
    }

    const unsigned workers_;
    const std::size_t modesToCheck_;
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
    std::size_t modesToCheck = modeCount;
    const char *digestFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--nearest-only") == 0) {
            modesToCheck = 1;
        } else if (std::strcmp(argv[i], "--digests") == 0 && i + 1 < argc) {
            digestFile = argv[++i];
        } else {
            std::printf("usage: ExhaustiveTest [--nearest-only] [--digests FILE]\n");
            return 2;
        }
    }
    Check check(modesToCheck);
    check.run();
    const int status = check.report();
    const std::string digests = check.digests();
    std::printf("%s", digests.c_str());
    if (status != 0)
        return status;
    return digestFile != nullptr ? Digests::compare(digests, digestFile) : 0;
}
