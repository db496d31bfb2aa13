// What the benchmark compares: a name for the table, and its loops.

#ifndef STDLIB_BENCH_CANDIDATES_H
#define STDLIB_BENCH_CANDIDATES_H

#include <benchmark/benchmark.h>

#include <vector>

struct Candidate {
    const char *group; // the candidates of one group are compared with its first
    const char *name;
    void (*throughput)(benchmark::State &);
    void (*latency)(benchmark::State &); // null: throughput only
};

// The candidates built with auto-vectorisation on (Vectorised.cpp).
std::vector<Candidate> vectorisedCandidates();

#endif
