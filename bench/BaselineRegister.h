// SPDX-License-Identifier: BSL-1.0
// Registers the loops of BaselineLoops.h for the unit's LEVEL.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

// The fixed seed gives each loop of one T the same inputs, so its rows differ by the loop alone.
template <class T> std::vector<T> values(std::size_t n)
{
    std::mt19937 generator(12345);
    std::uniform_real_distribution<T> distribution(T(-1000), T(1000));
    std::vector<T> v(n);
    for (T &x : v)
        x = distribution(generator);
    return v;
}

// Out is T for the roundings and long for lround.
template <class T, class Out, void (*loop)(const T *, Out *, std::size_t)>
void run(benchmark::State &state)
{
    const std::size_t n = 4096;
    const std::vector<T> in = values<T>(n);
    std::vector<Out> out(n);
    for (auto _ : state) {
        loop(in.data(), out.data(), n);
        // Together with the clobber below, this makes the compiler treat the results as read, so
        // it cannot drop the stores.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(n));
}

} // namespace

// Two steps, so that LEVEL is expanded before it becomes a string; one step would give "LEVEL"
// itself.
#define STDLIB_BENCH_STRING2(x) #x
#define STDLIB_BENCH_STRING(x) STDLIB_BENCH_STRING2(x)
// Needs T and type in the scope of its use. With round, ours, float and Baseline it registers
// ours_roundBaseline<float> as "round/float/ours/Baseline".
#define STDLIB_BENCH_REGISTER(function, kind, Out)                                                 \
    benchmark::RegisterBenchmark(                                                                  \
        (std::string(#function "/") + type + "/" #kind "/" STDLIB_BENCH_STRING(LEVEL)).c_str(),    \
        run < T, Out, STDLIB_BENCH_NAME(kind##_##function) < T >>)
#define STDLIB_BENCH_EACH(function)                                                                \
    STDLIB_BENCH_REGISTER(function, ours, T);                                                      \
    STDLIB_BENCH_REGISTER(function, std, T);                                                       \
    STDLIB_BENCH_REGISTER(function, array, T)

// Registered by hand: BENCHMARK's __COUNTER__ is an extension that clang 22
// warns of under -Wpedantic.
template <class T> void STDLIB_BENCH_NAME(registerType)(const char *type)
{
    STDLIB_BENCH_EACH(round);
    STDLIB_BENCH_EACH(floor);
    STDLIB_BENCH_EACH(ceil);
    STDLIB_BENCH_EACH(trunc);
    STDLIB_BENCH_EACH(nearbyint);
    STDLIB_BENCH_EACH(rint);
    // Outside the macro above because the output is long and lround has no array loop.
    STDLIB_BENCH_REGISTER(lround, ours, long);
    STDLIB_BENCH_REGISTER(lround, std, long);
}

// LEVEL in the name gives each unit its own external function, so both link into one program.
void STDLIB_BENCH_NAME(registerLoops)()
{
    STDLIB_BENCH_NAME(registerType)<float>("float");
    STDLIB_BENCH_NAME(registerType)<double>("double");
}
