// The honest row: loops built with auto-vectorisation on and -fno-math-errno,
// where the compiler turns some standard functions into packed instructions
// that a scalar intrinsic cannot match.

#include "Candidates.h"
#include "Loops.h"
#include "Operations.h"

std::vector<Candidate> vectorisedCandidates()
{
    const char *sqrtGroup = "sqrt, auto-vectorised, -fno-math-errno";
    const char *roundGroup = "round, auto-vectorised, -fno-math-errno";
    return {
        {sqrtGroup, "Stdlib::Intrinsics::sqrt", &throughput<oursSqrt, Domain::nonNegative>,
         nullptr},
        {sqrtGroup, "std::sqrt", &throughput<stdSqrt, Domain::nonNegative>, nullptr},
        {roundGroup, "Stdlib::Intrinsics::round", &throughput<oursRound, Domain::signedValues>,
         nullptr},
        {roundGroup, "std::nearbyint", &throughput<stdNearbyint, Domain::signedValues>, nullptr},
        {roundGroup, "std::rint", &throughput<stdRint, Domain::signedValues>, nullptr},
    };
}
