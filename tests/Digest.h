// SPDX-License-Identifier: BSL-1.0
// Digests of a test's results, so that two builds or two targets can be shown
// to give the same bits: the FNV-1a step with its 64-bit prime, taken over
// whole values in order, every NaN counted as one value whatever its sign and
// payload. A run prints "digest <what>: 0x<hex>" lines, and compares them with
// a file of such lines kept from another run.

#ifndef STDLIB_TESTS_DIGEST_H
#define STDLIB_TESTS_DIGEST_H

#include "FloatBits.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace Digests {

class Digest {
public:
    void add(std::uint64_t value)
    {
        hash_ ^= value;
        hash_ *= 0x100000001B3U;
    }
    void addResult(std::uint32_t bits) { add(FloatBits::isNan(bits) ? 0x7FC00000U : bits); }
    void addResult(std::uint64_t bits) { add(FloatBits::isNan(bits) ? 0x7FF8000000000000U : bits); }
    [[nodiscard]] std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325U;
};

inline std::string line(const std::string &what, const Digest &d)
{
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%016" PRIX64, d.value());
    return "digest " + what + ": " + hex + "\n";
}

// 0 when every computed line stands in the file; prints each that does not.
inline int compare(const std::string &computed, const char *path)
{
    std::ifstream file(path);
    if (!file) {
        std::printf("FAILED: cannot read %s\n", path);
        return 1;
    }
    const std::string expected((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    std::istringstream lines(computed);
    std::string l;
    int differing = 0;
    while (std::getline(lines, l)) {
        if (expected.find(l + "\n") == std::string::npos) {
            std::printf("FAILED: %s is not in %s\n", l.c_str(), path);
            ++differing;
        }
    }
    if (differing == 0)
        std::printf("digests match %s\n", path);
    return differing == 0 ? 0 : 1;
}

} // namespace Digests

#endif
