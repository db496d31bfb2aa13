// SPDX-License-Identifier: BSL-1.0
// fma, built with FMA3 (run on a CPU that has it): ours, the bare instruction
// (the limit), std::fma with FMA3 (inlined by the compiler) and without it (a
// call into the C library, from FmaCall.cpp), at -O2; the -O0 rows come from
// FmaDebug.cpp.

#include "../tests/codegen/OneLevel.h"
#include "Candidates.h"

#include <Stdlib/Intrinsics>

#include <cmath>

namespace {

template <class T> T ours(T a, T b, T c)
{
    return Stdlib::Intrinsics::fma(a, b, c);
}
template <class T> T standard(T a, T b, T c)
{
    return std::fma(a, b, c);
}
template <class T> T called(T a, T b, T c)
{
    return callFma(a, b, c);
}

template <class T> void addFma(std::vector<Candidate> &all, const char *type)
{
    const char *group = groupName(type, "fma");
    all.push_back(fmaCandidate<T, ours<T>>(group, "Stdlib::Intrinsics::fma"));
    all.push_back(fmaCandidate<T, oneLevelFma>(group, "bare VFMADD213 (the limit)"));
    all.push_back(fmaCandidate<T, standard<T>>(group, "std::fma with -mfma"));
    all.push_back(fmaCandidate<T, called<T>>(group, "std::fma without -mfma (a call)"));
}

} // namespace

std::vector<Candidate> fmaDebugCandidates();

std::vector<Candidate> fmaCandidates()
{
    std::vector<Candidate> all;
    addFma<float>(all, "float");
    addFma<double>(all, "double");
    for (const Candidate &c : fmaDebugCandidates())
        all.push_back(c);
    return all;
}
