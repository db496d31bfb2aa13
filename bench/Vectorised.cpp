// SPDX-License-Identifier: BSL-1.0
// Loops built with auto-vectorisation on and -fno-math-errno, where both
// compilers turn a loop of square roots into packed instructions, ours included.

#include "Candidates.h"
#include "Operations.h"

std::vector<Candidate> vectorisedCandidates()
{
    constexpr Domain root = Domain::nonNegative;
    constexpr Domain any = Domain::signedValues;
    const char *sqrtGroup = "float sqrt, auto-vectorised, -fno-math-errno";
    const char *doubleSqrtGroup = "double sqrt, auto-vectorised, -fno-math-errno";
    const char *roundGroup = "float round, auto-vectorised, -fno-math-errno";
    return {
        throughputOnly<float, oursSqrt, root>(sqrtGroup, "Stdlib::Intrinsics::sqrt"),
        throughputOnly<float, stdSqrt, root>(sqrtGroup, "std::sqrt"),
        throughputOnly<double, oursSqrt, root>(doubleSqrtGroup, "Stdlib::Intrinsics::sqrt"),
        throughputOnly<double, stdSqrt, root>(doubleSqrtGroup, "std::sqrt"),
        throughputOnly<float, oursRound, any>(roundGroup, "Stdlib::Intrinsics::round"),
        throughputOnly<float, stdNearbyint, any>(roundGroup, "std::nearbyint"),
        throughputOnly<float, stdRint, any>(roundGroup, "std::rint"),
    };
}
