// SPDX-License-Identifier: BSL-1.0
// sum and dot against the limit of the build's level (a hand-written loop with
// 8 independent accumulators of its widest vectors, in the machine's order;
// under AVX-512F the 256-bit one too), the plain loop, Eigen 3.4 (.sum(),
// .dot()) and Highway's Dot::Compute at its static target, and ours built at
// -O0 (ReductionDebug.cpp), over 4,096 elements (in L1) and 1,000,000 (in
// memory). Built once a level (ReductionBench-<level>); compare the rows of
// one run with each other.

#include "Reductions.h"

#include <Stdlib/Intrinsics>

#include <benchmark/benchmark.h>

#if defined(STDLIB_BENCH_EIGEN)
#include <Eigen/Core>
#endif
#if defined(STDLIB_BENCH_HIGHWAY)
// Highway 1.0.3 takes AVX2 as its static target only with AES and PCLMUL.
#define HWY_DISABLE_PCLMUL_AES
#include <hwy/contrib/dot/dot-inl.h>
#include <hwy/highway.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a length and a seed
template <class T> std::vector<T> values(std::size_t n, unsigned seed)
{
    // The caller fixes the seed, so every candidate of one type and length sums the same numbers.
    // Both signs occur, which keeps the running totals small.
    std::mt19937 generator(seed);
    std::uniform_real_distribution<T> distribution(T(-1), T(1));
    std::vector<T> v(n);
    for (T &x : v)
        x = distribution(generator);
    return v;
}

// 8 accumulators of Bytes-wide vectors, unaligned loads, the tail scalar.
template <class T, std::size_t Bytes> struct Limit {
    // A GCC vector extension type: + and * work lane by lane and [] reads one lane, so the same
    // code serves every width.
    typedef T Vector __attribute__((__vector_size__(Bytes))); // NOLINT(modernize-use-using)
    static constexpr std::size_t lanes = Bytes / sizeof(T);
    static Vector load(const T *p)
    {
        Vector v;
        // p is aligned only as a T. Copying the bytes avoids the Bytes-wide alignment that
        // dereferencing a Vector pointer would assume.
        std::memcpy(&v, p, Bytes);
        return v;
    }
    // The machine's order: the accumulators pairwise, then the lanes.
    static T total(Vector a0, Vector a1, Vector a2, Vector a3, Vector a4, Vector a5, Vector a6,
                   Vector a7)
    {
        // Floating-point addition is not associative, so the brackets are part of the result. They
        // also make the additions three deep instead of seven in a row.
        const Vector s = ((a0 + a1) + (a2 + a3)) + ((a4 + a5) + (a6 + a7));
        T t = 0;
        for (std::size_t k = 0; k < lanes; ++k)
            t += s[k];
        return t;
    }
// These macros unroll a step over eight named locals: STDLIB_BENCH_ADD(2) becomes a2 += load(p + i
// + (2)*lanes). They rely on the names p, q and i in the function that expands them.
#define STDLIB_BENCH_EACH8(step) step(0) step(1) step(2) step(3) step(4) step(5) step(6) step(7)
#define STDLIB_BENCH_ZERO(k) Vector a##k = {};
#define STDLIB_BENCH_ADD(k) a##k += load(p + i + (k)*lanes);
#define STDLIB_BENCH_FUSE(k) a##k = fused(load(p + i + (k)*lanes), load(q + i + (k)*lanes), a##k);
    static T sum(const T *p, std::size_t n)
    {
        STDLIB_BENCH_EACH8(STDLIB_BENCH_ZERO)
        std::size_t i = 0;
        // Takes whole blocks only. With 64-byte float vectors a block is 8 * 16 = 128 elements, so
        // n = 1,000,000 gives 7,812 blocks and leaves 64 elements to the scalar loop.
        for (; i + 8 * lanes <= n; i += 8 * lanes) {
            STDLIB_BENCH_EACH8(STDLIB_BENCH_ADD)
        }
        T t = total(a0, a1, a2, a3, a4, a5, a6, a7);
        // Continues from the i the block loop left. If n is less than one block, the accumulators
        // are still zero and this loop does all the work; n = 0 returns 0.
        for (; i < n; ++i)
            t += p[i];
        return t;
    }
#if defined(__FMA__)
    static T dot(const T *p, const T *q, std::size_t n)
    {
        STDLIB_BENCH_EACH8(STDLIB_BENCH_ZERO)
        std::size_t i = 0;
        // Each accumulator depends only on its own previous value, so the eight fused steps of a
        // block need not wait for each other.
        for (; i + 8 * lanes <= n; i += 8 * lanes) {
            STDLIB_BENCH_EACH8(STDLIB_BENCH_FUSE)
        }
        T t = total(a0, a1, a2, a3, a4, a5, a6, a7);
        for (; i < n; ++i)
            t += p[i] * q[i];
        return t;
    }
    static Vector fused(Vector x, Vector y, Vector z)
    {
        // The mask has one bit for each lane, 16 for float and 8 for double, all set so that no
        // lane is skipped. The branches not chosen are discarded at instantiation, so narrower
        // vectors never reach the 512-bit builtins.
        if constexpr (Bytes == 64 && std::is_same<T, float>::value)
            return __builtin_ia32_vfmaddps512_mask(x, y, z, static_cast<unsigned short>(0xFFFF), 4);
        else if constexpr (Bytes == 64)
            return __builtin_ia32_vfmaddpd512_mask(x, y, z, static_cast<unsigned char>(0xFF), 4);
        else
            return x * y + z; // contracted: -ffp-contract=fast is GCC's default
    }
#endif
#undef STDLIB_BENCH_EACH8
#undef STDLIB_BENCH_ZERO
#undef STDLIB_BENCH_ADD
#undef STDLIB_BENCH_FUSE
};

template <class T> T plainSum(const T *p, std::size_t n)
{
    T t = 0;
    // Each addition needs the previous total, so without leave to reassociate the compiler must
    // keep index order, one element at a time.
    for (std::size_t i = 0; i < n; ++i)
        t += p[i];
    return t;
}
template <class T> T plainDot(const T *p, const T *q, std::size_t n)
{
    T t = 0;
    for (std::size_t i = 0; i < n; ++i)
        t += p[i] * q[i];
    return t;
}
// Gives the library call the exact signature that runSum takes as a template argument.
template <class T> T oursSum(const T *p, std::size_t n)
{
    return Stdlib::Intrinsics::sum(p, n);
}

#if defined(__FMA__)
template <class T> T oursDot(const T *p, const T *q, std::size_t n)
{
    return Stdlib::Intrinsics::dot(p, q, n);
}
#endif
#if defined(STDLIB_BENCH_HIGHWAY)
template <class T> T highwayDot(const T *p, const T *q, std::size_t n)
{
    const hwy::HWY_NAMESPACE::ScalableTag<T> d;
    return hwy::HWY_NAMESPACE::Dot::Compute<0>(d, p, q, n);
}
#endif

#if defined(STDLIB_BENCH_EIGEN)
// A Map views the caller's memory without copying it and by default assumes no vector alignment,
// so the shifted pointers are valid.
template <class T> using EigenVector = Eigen::Map<const Eigen::Matrix<T, Eigen::Dynamic, 1>>;
template <class T> T eigenSum(const T *p, std::size_t n)
{
    return EigenVector<T>(p, static_cast<Eigen::Index>(n)).sum();
}
template <class T> T eigenDot(const T *p, const T *q, std::size_t n)
{
    return EigenVector<T>(p, static_cast<Eigen::Index>(n))
        .dot(EigenVector<T>(q, static_cast<Eigen::Index>(n)));
}
#endif

// The buffers one element past a 16-byte boundary (a vector's start), as a
// caller's may be, or at it (offset 0).
template <class T, T (*sum)(const T *, std::size_t), std::size_t offset = 1>
void runSum(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    // The 64 spare elements keep p + n inside the buffer once the offset is added.
    const std::vector<T> a = values<T>(n + 64, 1);
    const T *p = a.data() + offset;
    for (auto _ : state) {
        // Hides the pointer's value from the optimiser, which could otherwise compute the sum once
        // and reuse it in every iteration.
        benchmark::DoNotOptimize(p);
        T t = sum(p, n);
        // Counts as a use of t; without it the call could be removed as dead.
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
template <class T, T (*dot)(const T *, const T *, std::size_t)> void runDot(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<T> a = values<T>(n + 64, 1);
    const std::vector<T> b = values<T>(n + 64, 2);
    const T *p = a.data() + 1;
    // Offsets 1 and 3 put float inputs 4 and 12 bytes past a 16-byte boundary, so the two differ
    // in alignment; for double both are 8 bytes past.
    const T *q = b.data() + 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(q);
        T t = dot(p, q, n);
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

template <class T> std::string typeName()
{
    return std::is_same<T, float>::value ? "float_" : "double_";
}
template <class T, T (*sum)(const T *, std::size_t), std::size_t offset = 1>
void addSum(const char *name)
{
    // Builds names such as float_sum_limit. The candidate is a template argument, not a run-time
    // pointer, so the timed loop can inline it where its definition is visible.
    benchmark::RegisterBenchmark((typeName<T>() + "sum_" + name).c_str(), runSum<T, sum, offset>)
        ->Arg(4096)
        ->Arg(1000000);
}
template <class T, T (*dot)(const T *, const T *, std::size_t)> void addDot(const char *name)
{
    benchmark::RegisterBenchmark((typeName<T>() + "dot_" + name).c_str(), runDot<T, dot>)
        ->Arg(4096)
        ->Arg(1000000);
}

#if defined(__AVX512F__)
constexpr std::size_t widest = 64;
#elif defined(__AVX__)
constexpr std::size_t widest = 32;
#else
constexpr std::size_t widest = 16;
#endif

template <class T> void addAll()
{
    addSum<T, oursSum<T>>("ours");
    addSum<T, oursSum<T>, 0>("ours_aligned");
    // debugSum is only declared here; its definition is instantiated for float and double alone,
    // so another T would fail to link.
    addSum<T, debugSum<T>>("ours_O0");
    addSum<T, Limit<T, widest>::sum>("limit");
#if defined(__AVX512F__)
    addSum<T, Limit<T, 32>::sum>("limit_avx2");
#endif
    addSum<T, plainSum<T>>("plain_loop");
#if defined(STDLIB_BENCH_EIGEN)
    addSum<T, eigenSum<T>>("eigen");
#endif
#if defined(__FMA__)
    // The dot rows need FMA because Limit::dot, oursDot and debugDot exist only under that macro.
    addDot<T, oursDot<T>>("ours");
    addDot<T, debugDot<T>>("ours_O0");
    addDot<T, Limit<T, widest>::dot>("limit");
#if defined(__AVX512F__)
    addDot<T, Limit<T, 32>::dot>("limit_avx2");
#endif
    addDot<T, plainDot<T>>("plain_loop");
#if defined(STDLIB_BENCH_EIGEN)
    addDot<T, eigenDot<T>>("eigen");
#endif
#if defined(STDLIB_BENCH_HIGHWAY)
    addDot<T, highwayDot<T>>("highway");
#endif
#endif
}

} // namespace

int main(int argc, char **argv)
{
    // Registration must come before RunSpecifiedBenchmarks, which runs only what is registered by
    // then.
    addAll<float>();
    addAll<double>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
