// A debug build: the same loops at -O0, where ours is still one instruction in
// the loop and the standard functions are calls. The limit at -O0 is an always
// inlined function whose body is the bare instruction: one level of inlining,
// whose argument is stored and reloaded once. Each candidate is the function
// itself, not a wrapper, so that the loop calls it as a user's loop does: ours
// and the limit inline into it, the standard function stays a call.

#include "Candidates.h"
#include <Stdlib/Intrinsics>

#include <cmath>

namespace {

template <int immediate> __attribute__((__always_inline__)) inline float oneLevelRounding(float x)
{
    asm("roundss %1, %0, %0" : "+x"(x) : "i"(immediate));
    return x;
}
template <int immediate> __attribute__((__always_inline__)) inline double oneLevelRounding(double x)
{
    asm("roundsd %1, %0, %0" : "+x"(x) : "i"(immediate));
    return x;
}
__attribute__((__always_inline__)) inline float oneLevelSqrt(float x)
{
    asm("sqrtss %0, %0" : "+x"(x));
    return x;
}
__attribute__((__always_inline__)) inline double oneLevelSqrt(double x)
{
    asm("sqrtsd %0, %0" : "+x"(x));
    return x;
}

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
