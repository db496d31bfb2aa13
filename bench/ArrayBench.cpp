// The array forms against the hand-written unrolled AVX2 loop (the limit), the
// scalar loop over ours, and std::sqrt and std::nearbyint loops as the compiler
// builds them, over 4096 elements (in L1) and 1M (in memory). Built with -mavx2
// at -O2, -O3 and -O0 (ArrayBench, ArrayBench-O3, ArrayBench-O0); compare the
// rows of one run with each other.

#include <Stdlib/Intrinsics>

#include <benchmark/benchmark.h>

#include <immintrin.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace {

template <class T> std::vector<T> values(std::size_t n, T low)
{
    std::mt19937 generator(12345);
    std::uniform_real_distribution<T> distribution(low, T(1000));
    std::vector<T> v(n);
    for (T &x : v)
        x = distribution(generator);
    return v;
}

template <class T, void (*loop)(const T *, T *, std::size_t)>
void run(benchmark::State &state, T low)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<T> in = values<T>(n, low);
    std::vector<T> out(n);
    for (auto _ : state) {
        loop(in.data(), out.data(), n);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(n));
}

template <class T> void oursSqrt(const T *in, T *out, std::size_t n)
{
    Stdlib::Intrinsics::sqrt(in, out, n);
}
template <class T> void oursRound(const T *in, T *out, std::size_t n)
{
    Stdlib::Intrinsics::round(in, out, n);
}
template <class T> void scalarSqrt(const T *in, T *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = Stdlib::Intrinsics::sqrt(in[i]);
}
template <class T> void scalarRound(const T *in, T *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = Stdlib::Intrinsics::round(in[i]);
}
template <class T> void stdSqrt(const T *in, T *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::sqrt(in[i]);
}
template <class T> void stdNearbyint(const T *in, T *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::nearbyint(in[i]);
}

// The limit: four 256-bit vectors a step, by hand (n a multiple of 32 here).
void limitSqrtF(const float *in, float *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; i += 32) {
        const __m256 a = _mm256_sqrt_ps(_mm256_loadu_ps(in + i));
        const __m256 b = _mm256_sqrt_ps(_mm256_loadu_ps(in + i + 8));
        const __m256 c = _mm256_sqrt_ps(_mm256_loadu_ps(in + i + 16));
        const __m256 d = _mm256_sqrt_ps(_mm256_loadu_ps(in + i + 24));
        _mm256_storeu_ps(out + i, a);
        _mm256_storeu_ps(out + i + 8, b);
        _mm256_storeu_ps(out + i + 16, c);
        _mm256_storeu_ps(out + i + 24, d);
    }
}
void limitRoundF(const float *in, float *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; i += 32) {
        const __m256 a = _mm256_round_ps(_mm256_loadu_ps(in + i), 8);
        const __m256 b = _mm256_round_ps(_mm256_loadu_ps(in + i + 8), 8);
        const __m256 c = _mm256_round_ps(_mm256_loadu_ps(in + i + 16), 8);
        const __m256 d = _mm256_round_ps(_mm256_loadu_ps(in + i + 24), 8);
        _mm256_storeu_ps(out + i, a);
        _mm256_storeu_ps(out + i + 8, b);
        _mm256_storeu_ps(out + i + 16, c);
        _mm256_storeu_ps(out + i + 24, d);
    }
}
void limitSqrtD(const double *in, double *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; i += 16) {
        const __m256d a = _mm256_sqrt_pd(_mm256_loadu_pd(in + i));
        const __m256d b = _mm256_sqrt_pd(_mm256_loadu_pd(in + i + 4));
        const __m256d c = _mm256_sqrt_pd(_mm256_loadu_pd(in + i + 8));
        const __m256d d = _mm256_sqrt_pd(_mm256_loadu_pd(in + i + 12));
        _mm256_storeu_pd(out + i, a);
        _mm256_storeu_pd(out + i + 4, b);
        _mm256_storeu_pd(out + i + 8, c);
        _mm256_storeu_pd(out + i + 12, d);
    }
}
void limitRoundD(const double *in, double *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; i += 16) {
        const __m256d a = _mm256_round_pd(_mm256_loadu_pd(in + i), 8);
        const __m256d b = _mm256_round_pd(_mm256_loadu_pd(in + i + 4), 8);
        const __m256d c = _mm256_round_pd(_mm256_loadu_pd(in + i + 8), 8);
        const __m256d d = _mm256_round_pd(_mm256_loadu_pd(in + i + 12), 8);
        _mm256_storeu_pd(out + i, a);
        _mm256_storeu_pd(out + i + 4, b);
        _mm256_storeu_pd(out + i + 8, c);
        _mm256_storeu_pd(out + i + 12, d);
    }
}

template <void (*loop)(const float *, float *, std::size_t)>
void floats(benchmark::State &state, float low)
{
    run<float, loop>(state, low);
}
template <void (*loop)(const double *, double *, std::size_t)>
void doubles(benchmark::State &state, double low)
{
    run<double, loop>(state, low);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::RegisterBenchmark("float_sqrt_ours", floats<oursSqrt<float>>, 0.0F)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("float_sqrt_limit", floats<limitSqrtF>, 0.0F)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("float_sqrt_scalar_ours", floats<scalarSqrt<float>>, 0.0F)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("float_sqrt_std", floats<stdSqrt<float>>, 0.0F)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("float_round_ours", floats<oursRound<float>>, -1000.0F)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("float_round_limit", floats<limitRoundF>, -1000.0F)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("float_round_scalar_ours", floats<scalarRound<float>>, -1000.0F)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("float_round_std_nearbyint", floats<stdNearbyint<float>>, -1000.0F)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("double_sqrt_ours", doubles<oursSqrt<double>>, 0.0)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("double_sqrt_limit", doubles<limitSqrtD>, 0.0)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("double_sqrt_scalar_ours", doubles<scalarSqrt<double>>, 0.0)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("double_sqrt_std", doubles<stdSqrt<double>>, 0.0)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("double_round_ours", doubles<oursRound<double>>, -1000.0)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("double_round_limit", doubles<limitRoundD>, -1000.0)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("double_round_scalar_ours", doubles<scalarRound<double>>, -1000.0)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::RegisterBenchmark("double_round_std_nearbyint", doubles<stdNearbyint<double>>,
                                 -1000.0)
        ->Arg(4096)
        ->Arg(1 << 20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
