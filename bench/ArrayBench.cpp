// SPDX-License-Identifier: BSL-1.0
// The array forms against the hand-written unrolled AVX2 loop (the limit), the
// scalar loop over ours, and the loops of the standard functions (std::nearbyint
// for round) as the compiler builds them, over 4096 elements (in L1) and 1M (in
// memory), and fma's array form likewise over three inputs. Built with -mavx2
// -mfma at -O2, -O3 and -O0 (ArrayBench, ArrayBench-O3, ArrayBench-O0); compare
// the rows of one run with each other.

#include <Stdlib/Intrinsics>

#include <benchmark/benchmark.h>

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <type_traits>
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
    // One buffer, the input at a cache line's start and the output half a page
    // past the input's offset in its page: otherwise a run's allocation decides
    // whether loads split cache lines or meet 4K aliasing, which made
    // 4096-element loops take 160 or 330 ns by chance.
    const std::size_t line = 64 / sizeof(T);
    const std::size_t halfPage = 2048 / sizeof(T);
    const std::vector<T> inputs = values<T>(n, low);
    std::vector<T> buffer(2 * n + halfPage + line);
    const auto address = reinterpret_cast<std::uintptr_t>(buffer.data());
    T *const in = buffer.data() + (64 - address % 64) % 64 / sizeof(T);
    std::copy(inputs.begin(), inputs.end(), in);
    T *const out = in + n + halfPage;
    for (auto _ : state) {
        loop(in, out, n);
        benchmark::DoNotOptimize(out);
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

// The limit: four 256-bit vectors a step, by hand (n a multiple of 32 here);
// always inlined, so that at -O0 too it is the bare intrinsics.
#define ALWAYS_INLINE inline __attribute__((always_inline))
struct Avx2Float {
    using Vector = __m256;
    static constexpr std::size_t lanes = 8;
    ALWAYS_INLINE static Vector load(const float *p) { return _mm256_loadu_ps(p); }
    ALWAYS_INLINE static void store(float *p, Vector v) { _mm256_storeu_ps(p, v); }
    ALWAYS_INLINE static Vector sqrt(Vector v) { return _mm256_sqrt_ps(v); }
    template <int immediate> ALWAYS_INLINE static Vector round(Vector v)
    {
        return _mm256_round_ps(v, immediate);
    }
};
struct Avx2Double {
    using Vector = __m256d;
    static constexpr std::size_t lanes = 4;
    ALWAYS_INLINE static Vector load(const double *p) { return _mm256_loadu_pd(p); }
    ALWAYS_INLINE static void store(double *p, Vector v) { _mm256_storeu_pd(p, v); }
    ALWAYS_INLINE static Vector sqrt(Vector v) { return _mm256_sqrt_pd(v); }
    template <int immediate> ALWAYS_INLINE static Vector round(Vector v)
    {
        return _mm256_round_pd(v, immediate);
    }
};
template <class Float>
using Avx2 =
    typename std::conditional<std::is_same<Float, float>::value, Avx2Float, Avx2Double>::type;

// A square root (immediate -1) or a rounding with its ROUNDPS/PD immediate.
template <class T, int immediate>
ALWAYS_INLINE typename Avx2<T>::Vector limitOp(typename Avx2<T>::Vector v)
{
    return immediate < 0 ? Avx2<T>::sqrt(v) : Avx2<T>::template round<immediate & 15>(v);
}

template <class T, int immediate> void limit(const T *in, T *out, std::size_t n)
{
    using V = Avx2<T>;
    for (std::size_t i = 0; i < n; i += 4 * V::lanes) {
        const auto a = limitOp<T, immediate>(V::load(in + i));
        const auto b = limitOp<T, immediate>(V::load(in + i + V::lanes));
        const auto c = limitOp<T, immediate>(V::load(in + i + 2 * V::lanes));
        const auto d = limitOp<T, immediate>(V::load(in + i + 3 * V::lanes));
        V::store(out + i, a);
        V::store(out + i + V::lanes, b);
        V::store(out + i + 2 * V::lanes, c);
        V::store(out + i + 3 * V::lanes, d);
    }
}

// A loop of calls of op, ours scalar or the standard function.
template <class T, T (*op)(T)> void loopOf(const T *in, T *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = op(in[i]);
}

// The other roundings, ours array and scalar and the standard function.
#define STDLIB_BENCH_ROUNDING(function)                                                            \
    template <class T> void ours_##function(const T *in, T *out, std::size_t n)                    \
    {                                                                                              \
        Stdlib::Intrinsics::function(in, out, n);                                                  \
    }                                                                                              \
    template <class T> T scalar_##function(T x)                                                    \
    {                                                                                              \
        return Stdlib::Intrinsics::function(x);                                                    \
    }                                                                                              \
    template <class T> T std_##function(T x)                                                       \
    {                                                                                              \
        return std::function(x);                                                                   \
    }
STDLIB_BENCH_ROUNDING(floor)
STDLIB_BENCH_ROUNDING(ceil)
STDLIB_BENCH_ROUNDING(trunc)
STDLIB_BENCH_ROUNDING(nearbyint)
STDLIB_BENCH_ROUNDING(rint)
#undef STDLIB_BENCH_ROUNDING

template <class T, void (*loop)(const T *, T *, std::size_t)> void add(const char *name, T low)
{
    const std::string type = std::is_same<T, float>::value ? "float_" : "double_";
    benchmark::RegisterBenchmark((type + name).c_str(), run<T, loop>, low)->Arg(4096)->Arg(1 << 20);
}

template <class T, void (*ours)(const T *, T *, std::size_t), int immediate, T (*scalar)(T),
          T (*standard)(T)>
void addRounding(const std::string &name, T low)
{
    add<T, ours>((name + "_ours").c_str(), low);
    add<T, limit<T, immediate>>((name + "_limit").c_str(), low);
    add<T, loopOf<T, scalar>>((name + "_scalar_ours").c_str(), low);
    add<T, loopOf<T, standard>>((name + "_std").c_str(), low);
}

// fma over three inputs: out = a * b + c, the inputs a line apart and the
// output half a page past them, as above.
template <class T, void (*loop)(const T *, const T *, const T *, T *, std::size_t)>
void runFma(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::size_t line = 64 / sizeof(T);
    const std::size_t halfPage = 2048 / sizeof(T);
    std::vector<T> buffer(4 * (n + line) + halfPage + line);
    const auto address = reinterpret_cast<std::uintptr_t>(buffer.data());
    T *const a = buffer.data() + (64 - address % 64) % 64 / sizeof(T);
    T *const b = a + n + line;
    T *const c = b + n + line;
    T *const out = c + n + line + halfPage;
    const std::vector<T> va = values<T>(n, T(-1000));
    const std::vector<T> vb = values<T>(n, T(-2));
    std::copy(va.begin(), va.end(), a);
    std::copy(vb.begin(), vb.end(), b);
    std::copy(va.rbegin(), va.rend(), c);
    for (auto _ : state) {
        loop(a, b, c, out, n);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(n));
}

template <class T> void oursFma(const T *a, const T *b, const T *c, T *out, std::size_t n)
{
    Stdlib::Intrinsics::fma(a, b, c, out, n);
}
template <class T> void scalarFma(const T *a, const T *b, const T *c, T *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = Stdlib::Intrinsics::fma(a[i], b[i], c[i]);
}
template <class T> void stdFma(const T *a, const T *b, const T *c, T *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::fma(a[i], b[i], c[i]);
}
ALWAYS_INLINE __m256 fmadd(__m256 a, __m256 b, __m256 c)
{
    return _mm256_fmadd_ps(a, b, c);
}
ALWAYS_INLINE __m256d fmadd(__m256d a, __m256d b, __m256d c)
{
    return _mm256_fmadd_pd(a, b, c);
}
// The limit: four 256-bit VFMADD a step, by hand (n a multiple of 32 here).
template <class T> void limitFma(const T *a, const T *b, const T *c, T *out, std::size_t n)
{
    using V = Avx2<T>;
    for (std::size_t i = 0; i < n; i += 4 * V::lanes) {
        const auto w = fmadd(V::load(a + i), V::load(b + i), V::load(c + i));
        const auto x =
            fmadd(V::load(a + i + V::lanes), V::load(b + i + V::lanes), V::load(c + i + V::lanes));
        const auto y = fmadd(V::load(a + i + 2 * V::lanes), V::load(b + i + 2 * V::lanes),
                             V::load(c + i + 2 * V::lanes));
        const auto z = fmadd(V::load(a + i + 3 * V::lanes), V::load(b + i + 3 * V::lanes),
                             V::load(c + i + 3 * V::lanes));
        V::store(out + i, w);
        V::store(out + i + V::lanes, x);
        V::store(out + i + 2 * V::lanes, y);
        V::store(out + i + 3 * V::lanes, z);
    }
}

template <class T, void (*loop)(const T *, const T *, const T *, T *, std::size_t)>
void addFma(const char *name)
{
    const std::string type = std::is_same<T, float>::value ? "float_" : "double_";
    benchmark::RegisterBenchmark((type + name).c_str(), runFma<T, loop>)->Arg(4096)->Arg(1 << 20);
}

template <class T> void addAll(T low)
{
    addFma<T, oursFma<T>>("fma_ours");
    addFma<T, limitFma<T>>("fma_limit");
    addFma<T, scalarFma<T>>("fma_scalar_ours");
    addFma<T, stdFma<T>>("fma_std");
    add<T, oursSqrt<T>>("sqrt_ours", T(0));
    add<T, limit<T, -1>>("sqrt_limit", T(0));
    add<T, scalarSqrt<T>>("sqrt_scalar_ours", T(0));
    add<T, stdSqrt<T>>("sqrt_std", T(0));
    add<T, oursRound<T>>("round_ours", low);
    add<T, limit<T, 8>>("round_limit", low);
    add<T, scalarRound<T>>("round_scalar_ours", low);
    add<T, stdNearbyint<T>>("round_std_nearbyint", low);
    addRounding<T, ours_floor<T>, 9, scalar_floor<T>, std_floor<T>>("floor", low);
    addRounding<T, ours_ceil<T>, 10, scalar_ceil<T>, std_ceil<T>>("ceil", low);
    addRounding<T, ours_trunc<T>, 11, scalar_trunc<T>, std_trunc<T>>("trunc", low);
    addRounding<T, ours_nearbyint<T>, 12, scalar_nearbyint<T>, std_nearbyint<T>>("nearbyint", low);
    addRounding<T, ours_rint<T>, 4, scalar_rint<T>, std_rint<T>>("rint", low);
}

} // namespace

int main(int argc, char **argv)
{
    addAll<float>(-1000.0F);
    addAll<double>(-1000.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
