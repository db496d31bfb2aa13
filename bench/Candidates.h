// What the benchmark compares: a name for the table, and its loops.

#ifndef STDLIB_BENCH_CANDIDATES_H
#define STDLIB_BENCH_CANDIDATES_H

#include "Loops.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <iterator>
#include <string>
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

// "<type> <name><suffix>", kept for as long as the program runs: the name of a
// group of candidates.
inline const char *groupName(const char *type, const char *name, const char *suffix = "")
{
    static std::deque<std::string> names;
    names.push_back(std::string(type) + " " + name + suffix);
    return names.back().c_str();
}

} // namespace

// Each built in a translation unit of its own, with its own flags:
std::vector<Candidate> vectorisedCandidates(); // auto-vectorisation on, -fno-math-errno
std::vector<Candidate> debugCandidates();      // -O0
std::vector<Candidate> userLoopCandidates();   // -O2 and the compiler's default vectoriser

#endif
