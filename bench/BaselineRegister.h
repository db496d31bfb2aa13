// SPDX-License-Identifier: BSL-1.0
// Registers the loops of BaselineLoops.h for the unit's LEVEL.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

namespace {

template <class T> std::vector<T> values(std::size_t n)
{
    std::mt19937 generator(12345);
    std::uniform_real_distribution<T> distribution(T(-1000), T(1000));
    std::vector<T> v(n);
    for (T &x : v)
        x = distribution(generator);
    return v;
}

template <class T, class Out, void (*loop)(const T *, Out *, std::size_t)>
void run(benchmark::State &state)
{
    const std::size_t n = 4096;
    const std::vector<T> in = values<T>(n);
    std::vector<Out> out(n);
    for (auto _ : state) {
        loop(in.data(), out.data(), n);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(n));
}

} // namespace

#define STDLIB_BENCH_STRING2(x) #x
#define STDLIB_BENCH_STRING(x) STDLIB_BENCH_STRING2(x)
#define STDLIB_BENCH_REGISTER(function, T)                                                         \
    BENCHMARK_TEMPLATE(run, T, T, STDLIB_BENCH_NAME(ours_##function) < T >)                        \
        ->Name(#function "/" #T "/ours/" STDLIB_BENCH_STRING(LEVEL));                              \
    BENCHMARK_TEMPLATE(run, T, T, STDLIB_BENCH_NAME(std_##function) < T >)                         \
        ->Name(#function "/" #T "/std/" STDLIB_BENCH_STRING(LEVEL));                               \
    BENCHMARK_TEMPLATE(run, T, T, STDLIB_BENCH_NAME(array_##function) < T >)                       \
        ->Name(#function "/" #T "/array/" STDLIB_BENCH_STRING(LEVEL));
#define STDLIB_BENCH_BOTH(function)                                                                \
    STDLIB_BENCH_REGISTER(function, float) STDLIB_BENCH_REGISTER(function, double)
STDLIB_BENCH_BOTH(round)
STDLIB_BENCH_BOTH(floor)
STDLIB_BENCH_BOTH(ceil)
STDLIB_BENCH_BOTH(trunc)
STDLIB_BENCH_BOTH(nearbyint)
STDLIB_BENCH_BOTH(rint)
BENCHMARK_TEMPLATE(run, float, long, STDLIB_BENCH_NAME(ours_lround) < float >)
    ->Name("lround/float/ours/" STDLIB_BENCH_STRING(LEVEL));
BENCHMARK_TEMPLATE(run, float, long, STDLIB_BENCH_NAME(std_lround) < float >)
    ->Name("lround/float/std/" STDLIB_BENCH_STRING(LEVEL));
BENCHMARK_TEMPLATE(run, double, long, STDLIB_BENCH_NAME(ours_lround) < double >)
    ->Name("lround/double/ours/" STDLIB_BENCH_STRING(LEVEL));
BENCHMARK_TEMPLATE(run, double, long, STDLIB_BENCH_NAME(std_lround) < double >)
    ->Name("lround/double/std/" STDLIB_BENCH_STRING(LEVEL));
