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
    constexpr Domain root = Domain::nonNegative;
    constexpr Domain any = Domain::signedValues;
    auto group = [type](const char *name) { return groupName(type, name, " at -O0"); };
    const char *sqrts = group("sqrt");
    const char *rounds = group("round");
    const char *floors = group("floor");
    const char *ceils = group("ceil");
    const char *truncs = group("trunc");
    const char *nearbyints = group("nearbyint");
    const char *rints = group("rint");
    const char *limit = "one inlined level (the limit)";
    const Candidate added[] = {
        candidate<T, Stdlib::Intrinsics::sqrt, root>(sqrts, "Stdlib::Intrinsics::sqrt"),
        candidate<T, oneLevelSqrt, root>(sqrts, limit),
        candidate<T, std::sqrt, root>(sqrts, "std::sqrt"),
        candidate<T, Stdlib::Intrinsics::round, any>(rounds, "Stdlib::Intrinsics::round"),
        candidate<T, oneLevelRounding<8>, any>(rounds, limit),
        candidate<T, std::round, any>(rounds, "std::round"),
        candidate<T, Stdlib::Intrinsics::floor, any>(floors, "Stdlib::Intrinsics::floor"),
        candidate<T, oneLevelRounding<9>, any>(floors, limit),
        candidate<T, std::floor, any>(floors, "std::floor"),
        candidate<T, Stdlib::Intrinsics::ceil, any>(ceils, "Stdlib::Intrinsics::ceil"),
        candidate<T, oneLevelRounding<10>, any>(ceils, limit),
        candidate<T, std::ceil, any>(ceils, "std::ceil"),
        candidate<T, Stdlib::Intrinsics::trunc, any>(truncs, "Stdlib::Intrinsics::trunc"),
        candidate<T, oneLevelRounding<11>, any>(truncs, limit),
        candidate<T, std::trunc, any>(truncs, "std::trunc"),
        candidate<T, Stdlib::Intrinsics::nearbyint, any>(nearbyints,
                                                         "Stdlib::Intrinsics::nearbyint"),
        candidate<T, oneLevelRounding<12>, any>(nearbyints, limit),
        candidate<T, std::nearbyint, any>(nearbyints, "std::nearbyint"),
        candidate<T, Stdlib::Intrinsics::rint, any>(rints, "Stdlib::Intrinsics::rint"),
        candidate<T, oneLevelRounding<4>, any>(rints, limit),
        candidate<T, std::rint, any>(rints, "std::rint"),
    };
    all.insert(all.end(), std::begin(added), std::end(added));
}

} // namespace

std::vector<Candidate> debugCandidates()
{
    std::vector<Candidate> all;
    addDebug<float>(all, "float");
    addDebug<double>(all, "double");
    return all;
}
