// SPDX-License-Identifier: BSL-1.0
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

// Operations timed per benchmark iteration.
constexpr std::size_t operationsPerIteration = 4096;

// Where an operation's inputs lie: [0, 1000) for a square root, (-1000, 1000)
// for rounding.
enum class Domain { nonNegative, signedValues };

// Varied inputs in [low, high), the same in every run.
template <class T> std::vector<T> inputs(T low, T high, std::size_t count = operationsPerIteration)
{
    std::mt19937 generator(12345);
    std::uniform_real_distribution<T> distribution(low, high);
    std::vector<T> values(count);
    for (T &v : values)
        v = distribution(generator);
    return values;
}

template <class T> std::vector<T> inputs(Domain domain)
{
    return inputs<T>(domain == Domain::signedValues ? T(-1000) : T(0), T(1000));
}

// out[i] = op(in[i]): independent operations, as in a loop over an array.
template <class T, T (*op)(T), Domain domain> void throughput(benchmark::State &state)
{
    const std::vector<T> in = inputs<T>(domain);
    std::vector<T> out(in.size());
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
template <class T, T (*op)(T), Domain domain> void latency(benchmark::State &state)
{
    const T scale = domain == Domain::signedValues ? T(-0.75) : T(1.5);
    T x = 1;
    for (auto _ : state) {
        for (std::size_t i = 0; i < operationsPerIteration; ++i)
            x = op(x) * scale;
        benchmark::DoNotOptimize(x);
    }
}

// The conversions to an integer: out[i] = op(in[i]), and the chain
// x = T(op(x)) * scale, which cycles through 1, -0.75, -1 and 0.75 as round's.
template <class T, class I, I (*op)(T), Domain domain>
void conversionThroughput(benchmark::State &state)
{
    const std::vector<T> in = inputs<T>(domain);
    std::vector<I> out(in.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < in.size(); ++i)
            out[i] = op(in[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

template <class T, class I, I (*op)(T), Domain domain>
void conversionLatency(benchmark::State &state)
{
    T x = 1;
    for (auto _ : state) {
        for (std::size_t i = 0; i < operationsPerIteration; ++i)
            x = static_cast<T>(op(x)) * T(-0.75);
        benchmark::DoNotOptimize(x);
    }
}

// fma: out[i] = op(a[i], b[i], c[i]), and the chain x = op(x, a, b), which
// with a = -0.75 and b = 0.25 stays between -1 and 1 (a value's next is
// 0.25 - 0.75 x).
template <class T, T (*op)(T, T, T)> void fmaThroughput(benchmark::State &state)
{
    const std::vector<T> a = inputs<T>(T(-1000), T(1000));
    const std::vector<T> b = inputs<T>(T(-2), T(2));
    const std::vector<T> c = inputs<T>(T(-1), T(1));
    std::vector<T> out(a.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < a.size(); ++i)
            out[i] = op(a[i], b[i], c[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

template <class T, T (*op)(T, T, T)> void fmaLatency(benchmark::State &state)
{
    T x = 1;
    T a = T(-0.75);
    T b = T(0.25);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    for (auto _ : state) {
        for (std::size_t i = 0; i < operationsPerIteration; ++i)
            x = op(x, a, b);
        benchmark::DoNotOptimize(x);
    }
}

} // namespace

#endif
