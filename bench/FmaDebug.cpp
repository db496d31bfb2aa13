// SPDX-License-Identifier: BSL-1.0
// fma in a debug build (-O0, with FMA3): ours against one inlined level whose
// body is the bare instruction, and std::fma as a debug build makes it.

#include "../tests/codegen/OneLevel.h"
#include "Candidates.h"

#include <Stdlib/Intrinsics>

#include <cmath>

namespace {

template <class T> void addFmaDebug(std::vector<Candidate> &all, const char *type)
{
    const char *group = groupName(type, "fma", " at -O0");
    all.push_back(fmaCandidate<T, Stdlib::Intrinsics::fma>(group, "Stdlib::Intrinsics::fma"));
    all.push_back(fmaCandidate<T, oneLevelFma>(group, "one inlined level (the limit)"));
    all.push_back(fmaCandidate<T, std::fma>(group, "std::fma"));
}

} // namespace

std::vector<Candidate> fmaDebugCandidates()
{
    std::vector<Candidate> all;
    addFmaDebug<float>(all, "float");
    addFmaDebug<double>(all, "double");
    return all;
}
