// SPDX-License-Identifier: BSL-1.0
// An exhaustive program's options, its inputs in blocks, each block's results
// reduced to a digest, its mismatches counted (the first ten printed), and its
// verdict: what PcmExhaustiveTest and HalfExhaustiveTest share.

#ifndef STDLIB_TESTS_BLOCKS_H
#define STDLIB_TESTS_BLOCKS_H

#include "../Digest.h"
#include "Progress.h"

#include <atomic>
#include <cfenv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace Exhaustive {

constexpr std::size_t blockSize = std::size_t{1} << 16;

inline std::atomic<std::uint64_t> &mismatches()
{
    static std::atomic<std::uint64_t> count{0};
    return count;
}
template <class... Args> void mismatch(const char *format, Args... args)
{
    static std::mutex printing;
    if (mismatches()++ < 10) {
        const std::lock_guard<std::mutex> lock(printing);
        std::printf(format, args...);
        std::printf("\n");
    }
}

using Digests::digestOf;

// Per-block digests joined in block order into one, whatever the threads did.
struct Blocks {
    explicit Blocks(std::uint64_t count)
        : total(count), digests((count + blockSize - 1) / blockSize)
    {
    }
    std::uint64_t total;
    std::vector<std::uint64_t> digests;
    [[nodiscard]] Digests::Digest joined() const
    {
        Digests::Digest d;
        for (std::uint64_t v : digests)
            d.add(v);
        return d;
    }
};

// Runs work(block, first, n) on every block, on every worker, in the mode.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a count and a mode
template <class Work> void eachBlock(const char *what, std::uint64_t count, int mode, Work work)
{
    const std::uint64_t blocks = (count + blockSize - 1) / blockSize;
    std::atomic<std::uint64_t> next{0};
    Progress::run(Progress::workers(), what, next, blocks, [&] {
        std::fesetround(mode);
        for (std::uint64_t b; (b = next++) < blocks;) {
            const std::uint64_t first = b * blockSize;
            const auto n =
                static_cast<std::size_t>(count - first < blockSize ? count - first : blockSize);
            work(b, first, n);
        }
        std::fesetround(FE_TONEAREST);
    });
}

// The options: [--mode K] [--step N] [--reference] [--digests FILE]. --mode K
// checks the K-th mode only (0 to nearest, 1 downward, 2 upward, 3 toward zero).
struct Options {
    std::size_t firstMode = 0;
    std::size_t modes = 4;
    std::uint64_t step = 1;
    bool reference = false;
    const char *digests = nullptr;
};
// False, with the usage printed, on an argument it does not know.
inline bool parse(int argc, char **argv, Options &o, const char *program)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--mode") == 0 && i + 1 < argc && std::strlen(argv[i + 1]) == 1 &&
            argv[i + 1][0] >= '0' && argv[i + 1][0] <= '3') {
            o.firstMode = static_cast<std::size_t>(argv[++i][0] - '0');
            o.modes = 1;
        } else if (std::strcmp(argv[i], "--step") == 0 && i + 1 < argc &&
                   std::atoi(argv[i + 1]) > 0) {
            o.step = static_cast<std::uint64_t>(std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--reference") == 0) {
            o.reference = true;
        } else if (std::strcmp(argv[i], "--digests") == 0 && i + 1 < argc) {
            o.digests = argv[++i];
        } else {
            std::printf("usage: %s [--mode K] [--step N] [--reference] [--digests FILE]\n",
                        program);
            return false;
        }
    }
    return true;
}

// Prints the digest lines and the verdict; 1 on any mismatch, or a line not
// in the digests file.
inline int verdict(const Options &o, const std::string &lines, const char *passed)
{
    std::printf("%s", lines.c_str());
    int failed = 0;
    if (mismatches() != 0) {
        std::printf("FAILED: %" PRIu64 " results differ\n", mismatches().load());
        failed = 1;
    }
    if (o.digests != nullptr && Digests::compare(lines, o.digests) != 0)
        failed = 1;
    if (failed == 0)
        std::printf("passed%s\n", passed);
    return failed;
}

} // namespace Exhaustive

#endif
