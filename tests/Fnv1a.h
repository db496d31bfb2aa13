// SPDX-License-Identifier: BSL-1.0
// The digest of a run's results: the FNV-1a step with its 64-bit prime, taken
// over whole values in order, every NaN counted as one value whatever its sign
// and payload; and a buffer's digest, its bytes as little-endian 64-bit words.
// It needs nothing of the standard library but <cstdint> and <cstddef>, so
// that a program built without one (tests/msvc) shares it.

#ifndef STDLIB_TESTS_FNV1A_H
#define STDLIB_TESTS_FNV1A_H

#include <cstddef>
#include <cstdint>

namespace Digests {

class Digest {
public:
    void add(std::uint64_t value)
    {
        hash_ ^= value;
        hash_ *= 0x100000001B3U;
    }
    void addResult(std::uint32_t bits)
    {
        add((bits & 0x7FFFFFFFU) > 0x7F800000U ? 0x7FC00000U : bits);
    }
    void addResult(std::uint64_t bits)
    {
        add((bits & 0x7FFFFFFFFFFFFFFFU) > 0x7FF0000000000000U ? 0x7FF8000000000000U : bits);
    }
    [[nodiscard]] std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325U;
};

// A buffer's bytes as little-endian 64-bit words, the last one padded with
// zeros.
inline Digest digestOf(const void *data, std::size_t bytes)
{
    Digest d;
    const auto *p = static_cast<const unsigned char *>(data);
    for (std::size_t i = 0; i < bytes; i += 8) {
        std::uint64_t word = 0;
        __builtin_memcpy(&word, p + i, bytes - i < 8 ? bytes - i : 8);
        d.add(word);
    }
    return d;
}

} // namespace Digests

#endif
