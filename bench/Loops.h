// The benchmark loops. Each translation unit of the benchmark is built with its
// own flags, so everything here has internal linkage: the linker must not merge
// a loop built with auto-vectorisation into one built without.

#ifndef STDLIB_BENCH_LOOPS_H
#define STDLIB_BENCH_LOOPS_H

#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

namespace {

using Operation = float (*)(float);

// Operations timed per benchmark iteration.
constexpr std::size_t operationsPerIteration = 4096;

// Where an operation's inputs lie: [0, 1000) for a square root, (-1000, 1000)
// for rounding.
enum class Domain { nonNegative, signedValues };

// Varied inputs, the same in every run.
std::vector<float> inputs(Domain domain)
{
    std::mt19937 generator(12345);
    std::uniform_real_distribution<float> distribution(
        domain == Domain::signedValues ? -1000.0F : 0.0F, 1000.0F);
    std::vector<float> values(operationsPerIteration);
    for (float &v : values)
        v = distribution(generator);
    return values;
}

// out[i] = op(in[i]): independent operations, as in a loop over an array.
template <Operation op, Domain domain> void throughput(benchmark::State &state)
{
    const std::vector<float> in = inputs(domain);
    std::vector<float> out(in.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < in.size(); ++i)
            out[i] = op(in[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

// x = op(x) * scale: each operation waits for the one before. The chain stays
// put for every candidate, so none reaches a fast path for large or special
// values: sqrt stays at 2.25, and round cycles through 1, -0.75, -1 and 0.75.
template <Operation op, Domain domain> void latency(benchmark::State &state)
{
    const float scale = domain == Domain::signedValues ? -0.75F : 1.5F;
    float x = 1.0F;
    for (auto _ : state) {
        for (std::size_t i = 0; i < operationsPerIteration; ++i)
            x = op(x) * scale;
        benchmark::DoNotOptimize(x);
    }
}

} // namespace

#endif
