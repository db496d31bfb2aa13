// SPDX-License-Identifier: BSL-1.0
// Assertion of the module test programs, and its compact report on stdout.
//
// ASSERT_EQUALS_WITH_DELTA(actual, expected, delta) holds when
// |actual - expected|, taken in float and widened to double, is <= delta; a NaN
// or infinite difference fails. A holding assertion prints "."; a failing one
// prints a red [F], the file and line, and both values, then returns 1 from the
// enclosing function, which must therefore return an integer.
//
// The operands are substituted as written and evaluated again at each use: twice
// each when the assertion holds, three times when it fails. They must be free of
// side effects.

#ifndef STDLIB_TESTS_ASSERT_H
#define STDLIB_TESTS_ASSERT_H

#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace Report {

// Windows' standard output is text mode, which writes "\r\n" for "\n": there
// it is made binary, so that the report is the same bytes on every platform.
inline void binaryStandardOutput()
{
#if defined(_WIN32)
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

} // namespace Report

#define ASSERT_EQUALS_WITH_DELTA(actual, expected, delta)                                          \
    do {                                                                                           \
        if (static_cast<double>(((actual) - (expected)) > 0.0F                                     \
                                    ? ((actual) - (expected))                                      \
                                    : -((actual) - (expected))) <= (delta)) {                      \
            std::putchar('.');                                                                     \
        } else {                                                                                   \
            std::printf("\033[31m[F]\033[0m");                                                     \
            std::printf("\n\n%s - %i: ", __FILE__, __LINE__);                                      \
            std::printf("%f", static_cast<double>(actual));                                        \
            std::printf(" != ");                                                                   \
            std::printf("%f", static_cast<double>(expected));                                      \
            std::printf("\n");                                                                     \
            return 1;                                                                              \
        }                                                                                          \
    } while (0)

#endif
