// SPDX-License-Identifier: BSL-1.0
// A debug build: the same loops at -O0, where ours is still one instruction in
// the loop. The limit at -O0 is the debug-build test's: an always-inlined
// function whose body is the bare instruction (tests/codegen/OneLevel.h). Each
// candidate is the function itself, not a wrapper, so that the loop calls it
// as a user's loop does: ours and the limit inline into it, and the standard
// function is what a debug build makes of it.

#include "../tests/codegen/OneLevel.h"
#include "Candidates.h"

#include <Stdlib/Intrinsics>

#include <cmath>

namespace {

template <class T> void addDebug(std::vector<Candidate> &all, const char *type)
{
    namespace SI = Stdlib::Intrinsics;
    constexpr Domain root = Domain::nonNegative;
    constexpr Domain any = Domain::signedValues;
    const char *limit = "one inlined level (the limit)";
    const char *atO0 = " at -O0";
    addGroup<T, SI::sqrt, oneLevelSqrt, std::sqrt, root>(all, type, "sqrt", limit, atO0);
    addGroup<T, SI::round, oneLevelRounding<8>, std::round, any>(all, type, "round", limit, atO0);
    addGroup<T, SI::floor, oneLevelRounding<9>, std::floor, any>(all, type, "floor", limit, atO0);
    addGroup<T, SI::ceil, oneLevelRounding<10>, std::ceil, any>(all, type, "ceil", limit, atO0);
    addGroup<T, SI::trunc, oneLevelRounding<11>, std::trunc, any>(all, type, "trunc", limit, atO0);
    addGroup<T, SI::nearbyint, oneLevelRounding<12>, std::nearbyint, any>(all, type, "nearbyint",
                                                                          limit, atO0);
    addGroup<T, SI::rint, oneLevelRounding<4>, std::rint, any>(all, type, "rint", limit, atO0);
    addConversionGroup<T, long, SI::lrint, oneLevelLrint<long>, std::lrint>(all, type, "lrint",
                                                                            limit, atO0);
    addConversionGroup<T, long long, SI::llrint, oneLevelLrint<long long>, std::llrint>(
        all, type, "llrint", limit, atO0);
    addConversionGroup<T, long, SI::lround, oneLevelLround<long>, std::lround>(all, type, "lround",
                                                                               limit, atO0);
    addConversionGroup<T, long long, SI::llround, oneLevelLround<long long>, std::llround>(
        all, type, "llround", limit, atO0);
}

} // namespace

std::vector<Candidate> debugCandidates()
{
    std::vector<Candidate> all;
    addDebug<float>(all, "float");
    addDebug<double>(all, "double");
    return all;
}
