// SPDX-License-Identifier: BSL-1.0
// Digests of a test's results (Fnv1a.h), so that two builds or two targets can
// be shown to give the same bits. A run prints "digest <what>: 0x<hex>" lines,
// and compares them with a file of such lines kept from another run.

#ifndef STDLIB_TESTS_DIGEST_H
#define STDLIB_TESTS_DIGEST_H

#include "Fnv1a.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace Digests {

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
