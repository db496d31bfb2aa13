// SPDX-License-Identifier: BSL-1.0
// Test program of Stdlib::Intrinsics.
// Compares each operation with the standard library's function of the same name
// at 1.234, within 0.01, and prints:
//
//     Intrinsics:
//
//     ..
//
// The first assertion that fails prints its failure report instead of its "."
// and ends the program with exit status 1. The report is the same bytes anywhere.
#include <Stdlib/Intrinsics>

#include "../Assert.h"
#include <cmath>

int main(int /*argc*/, char ** /*argv*/)
{
    Report::binaryStandardOutput();
    std::printf("Intrinsics:\n\n");
    ASSERT_EQUALS_WITH_DELTA(Stdlib::Intrinsics::sqrt(1.234F), std::sqrt(1.234F), 0.01);
    ASSERT_EQUALS_WITH_DELTA(Stdlib::Intrinsics::round(1.234F), std::round(1.234F), 0.01);
    std::printf("\n\n");
    return 0;
}
