// SPDX-License-Identifier: BSL-1.0
// An exhaustive program's inputs in blocks, each block's results reduced to a
// digest, and its mismatches counted and the first ten printed: what
// PcmExhaustiveTest and HalfExhaustiveTest share.

#ifndef STDLIB_TESTS_BLOCKS_H
#define STDLIB_TESTS_BLOCKS_H

#include "../Digest.h"
#include "Progress.h"

#include <atomic>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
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

// A block's digest: its bytes as little-endian 64-bit words, the last one
// padded with zeros.
inline Digests::Digest digestOf(const void *data, std::size_t bytes)
{
    Digests::Digest d;
    const auto *p = static_cast<const unsigned char *>(data);
    for (std::size_t i = 0; i < bytes; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, bytes - i < 8 ? bytes - i : 8);
        d.add(word);
    }
    return d;
}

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

} // namespace Exhaustive

#endif
