// A debug build: the same loops at -O0, where ours is still one instruction in
// the loop and the standard functions are calls.

#include "Candidates.h"
#include "Operations.h"

std::vector<Candidate> debugCandidates()
{
    constexpr Domain root = Domain::nonNegative;
    constexpr Domain any = Domain::signedValues;
    const char *sqrtGroup = "float sqrt at -O0";
    const char *roundGroup = "float round at -O0";
    return {
        candidate<float, oursSqrt, root>(sqrtGroup, "Stdlib::Intrinsics::sqrt"),
        candidate<float, stdSqrt, root>(sqrtGroup, "std::sqrt"),
        candidate<float, oursRound, any>(roundGroup, "Stdlib::Intrinsics::round"),
        candidate<float, stdRound, any>(roundGroup, "std::round"),
    };
}
