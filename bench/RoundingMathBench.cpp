// SPDX-License-Identifier: BSL-1.0
// What -frounding-math costs a loop over ours: a loop-invariant root, which g++
// otherwise computes once, is computed in every iteration. Built without and
// with -frounding-math (RoundingMathBench, RoundingMathBench-rounding-math);
// compare the two runs' figures.

#include <Stdlib/Intrinsics>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace {

volatile float scaleInput = 2.0F;

void invariantRoot(benchmark::State &state)
{
    std::vector<float> in(4096, 1.5F);
    std::vector<float> out(in.size());
    const float k = scaleInput;
    for ([[maybe_unused]] auto _ : state) {
        for (std::size_t i = 0; i < in.size(); ++i)
            out[i] = in[i] * Stdlib::Intrinsics::sqrt(k);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(in.size()));
}

void rootPerElement(benchmark::State &state)
{
    std::vector<float> in(4096, 1.5F);
    std::vector<float> out(in.size());
    for ([[maybe_unused]] auto _ : state) {
        for (std::size_t i = 0; i < in.size(); ++i)
            out[i] = Stdlib::Intrinsics::sqrt(in[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(in.size()));
}

} // namespace

// Registered by hand: BENCHMARK's __COUNTER__ is an extension that clang 22
// warns of under -Wpedantic.
int main(int argc, char **argv)
{
    benchmark::RegisterBenchmark("invariantRoot", invariantRoot);
    benchmark::RegisterBenchmark("rootPerElement", rootPerElement);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
