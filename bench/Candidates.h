// SPDX-License-Identifier: BSL-1.0
// What the benchmark compares: a name for the table, and its loops.

#ifndef STDLIB_BENCH_CANDIDATES_H
#define STDLIB_BENCH_CANDIDATES_H

#include "Loops.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

struct Candidate {
    const char *group; // the candidates of one group are compared with its first
    const char *name;
    void (*throughput)(benchmark::State &);
    void (*latency)(benchmark::State &); // null: throughput only
};

namespace {

template <class T, T (*op)(T), Domain domain>
Candidate candidate(const char *group, const char *name)
{
    return {group, name, &throughput<T, op, domain>, &latency<T, op, domain>};
}

template <class T, T (*op)(T), Domain domain>
Candidate throughputOnly(const char *group, const char *name)
{
    return {group, name, &throughput<T, op, domain>, nullptr};
}

// A string kept for as long as the program runs.
inline const char *kept(std::string text)
{
    static std::deque<std::string> strings;
    strings.push_back(std::move(text));
    return strings.back().c_str();
}

// "<type> <name><suffix>": the name of a group of candidates.
inline const char *groupName(const char *type, const char *name, const char *suffix = "")
{
    return kept(std::string(type) + " " + name + suffix);
}

// The group of one function: ours, its limit and the standard function.
template <class T, T (*ours)(T), T (*limit)(T), T (*standard)(T), Domain domain>
void addGroup(std::vector<Candidate> &all, const char *type, const char *function,
              const char *limitName, const char *suffix = "")
{
    const char *group = groupName(type, function, suffix);
    all.push_back(
        candidate<T, ours, domain>(group, kept(std::string("Stdlib::Intrinsics::") + function)));
    all.push_back(candidate<T, limit, domain>(group, limitName));
    all.push_back(candidate<T, standard, domain>(group, kept(std::string("std::") + function)));
}

// The group of one conversion to I: ours, its limit and the standard function.
template <class T, class I, I (*ours)(T), I (*limit)(T), I (*standard)(T)>
void addConversionGroup(std::vector<Candidate> &all, const char *type, const char *function,
                        const char *limitName, const char *suffix = "")
{
    constexpr Domain any = Domain::signedValues;
    const char *group = groupName(type, function, suffix);
    all.push_back({group, kept(std::string("Stdlib::Intrinsics::") + function),
                   &conversionThroughput<T, I, ours, any>, &conversionLatency<T, I, ours, any>});
    all.push_back({group, limitName, &conversionThroughput<T, I, limit, any>,
                   &conversionLatency<T, I, limit, any>});
    all.push_back({group, kept(std::string("std::") + function),
                   &conversionThroughput<T, I, standard, any>,
                   &conversionLatency<T, I, standard, any>});
}

// The group of fma: ours, its limit and the standard function, and the
// candidates that stand beside them.
template <class T, T (*op)(T, T, T)> Candidate fmaCandidate(const char *group, const char *name)
{
    return {group, name, &fmaThroughput<T, op>, &fmaLatency<T, op>};
}

} // namespace

// Each built in a translation unit of its own, with its own flags:
std::vector<Candidate> vectorisedCandidates(); // auto-vectorisation on, -fno-math-errno
std::vector<Candidate> debugCandidates();      // -O0
std::vector<Candidate> userLoopCandidates();   // -O2 and the compiler's default vectoriser
std::vector<Candidate> fmaCandidates();        // -O2 and -O0, with FMA3
// std::fma as a program built without FMA3 gets it: a call into the C library.
float callFma(float a, float b, float c);
double callFma(double a, double b, double c);

#endif
