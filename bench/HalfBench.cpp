// SPDX-License-Identifier: BSL-1.0
// toHalf, fromHalf and toBfloat16 of floats, over 4,096 values (in L1) and
// 1,000,000 (in memory), against: with F16C, the limit (a hand-written
// _mm256_cvtps_ph / _mm256_cvtph_ps loop, and the 512-bit one under AVX-512F);
// Imath 3.1's half where Debian's libimath-dev is installed; the compiler's
// _Float16 loop where it has the type; a hand-written integer rounding loop
// (to nearest only, a NaN's payload lost), for half without F16C and for
// bfloat16; and ours built at -O0 (HalfDebug.cpp). The scalar forms' latency
// (a chain of toHalf and fromHalf) and throughput (eight chains) against the
// bare instructions. Built once a level (HalfBench-<level>, with F16C at avx2
// and avx512f); compare the rows of one run with each other.

#include "Half.h"

#include <Stdlib/Intrinsics>

#include <benchmark/benchmark.h>
#include <immintrin.h>

#if defined(STDLIB_BENCH_IMATH)
#include <Imath/half.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

namespace SI = Stdlib::Intrinsics;

// Values over half's range and a little beyond, a few subnormal.
std::vector<float> values(std::size_t n)
{
    std::mt19937 generator(1);
    std::uniform_real_distribution<float> mantissa(1.0F, 2.0F);
    std::uniform_int_distribution<int> exponent(-26, 16);
    std::vector<float> v(n);
    for (float &x : v)
        x = ((generator() & 1) != 0 ? -1.0F : 1.0F) * mantissa(generator) *
            static_cast<float>(std::ldexp(1.0, exponent(generator)));
    return v;
}

void oursToHalf(const float *in, std::uint16_t *out, std::size_t n)
{
    SI::toHalf(in, out, n);
}
void oursFromHalf(const std::uint16_t *in, float *out, std::size_t n)
{
    SI::fromHalf(in, out, n);
}
void oursToBfloat16(const float *in, std::uint16_t *out, std::size_t n)
{
    SI::toBfloat16(in, out, n);
}

#if defined(__F16C__)
void limitToHalf(const float *in, std::uint16_t *out, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i),
                         _mm256_cvtps_ph(_mm256_loadu_ps(in + i), _MM_FROUND_CUR_DIRECTION));
    for (; i < n; ++i)
        out[i] = static_cast<std::uint16_t>(
            _mm_extract_epi16(_mm_cvtps_ph(_mm_set_ss(in[i]), _MM_FROUND_CUR_DIRECTION), 0));
}
void limitFromHalf(const std::uint16_t *in, float *out, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps(
            out + i, _mm256_cvtph_ps(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i))));
    for (; i < n; ++i)
        out[i] = _mm_cvtss_f32(_mm_cvtph_ps(_mm_cvtsi32_si128(in[i])));
}
#endif
#if defined(__AVX512F__)
void limit512ToHalf(const float *in, std::uint16_t *out, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16)
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i),
                            _mm512_cvtps_ph(_mm512_loadu_ps(in + i), _MM_FROUND_CUR_DIRECTION));
    limitToHalf(in + i, out + i, n - i);
}
void limit512FromHalf(const std::uint16_t *in, float *out, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16)
        _mm512_storeu_ps(out + i, _mm512_cvtph_ps(_mm256_loadu_si256(
                                      reinterpret_cast<const __m256i *>(in + i))));
    limitFromHalf(in + i, out + i, n - i);
}
#endif

#if defined(STDLIB_BENCH_IMATH)
void imathToHalf(const float *in, std::uint16_t *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = Imath::half(in[i]).bits();
}
void imathFromHalf(const std::uint16_t *in, float *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        Imath::half h;
        h.setBits(in[i]);
        out[i] = static_cast<float>(h);
    }
}
#endif

#if defined(__FLT16_MANT_DIG__)
void float16ToHalf(const float *in, std::uint16_t *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const auto h = static_cast<_Float16>(in[i]);
        std::memcpy(out + i, &h, 2);
    }
}
void float16FromHalf(const std::uint16_t *in, float *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        _Float16 h;
        std::memcpy(&h, in + i, 2);
        out[i] = static_cast<float>(h);
    }
}
#endif

// What users write by hand: rounding on the integer bits, to nearest only.
std::uint16_t integerHalf(float x)
{
    std::uint32_t u;
    std::memcpy(&u, &x, 4);
    const std::uint32_t sign = (u >> 16) & 0x8000U;
    std::uint32_t a = u & 0x7FFFFFFFU;
    if (a > 0x7F800000U)
        return static_cast<std::uint16_t>(sign | 0x7E00U);
    if (a >= 0x477FF000U)
        return static_cast<std::uint16_t>(sign | 0x7C00U);
    if (a < 0x38800000U) { // subnormal: the float addition of 0.5 rounds it
        float f;
        std::memcpy(&f, &a, 4);
        f += 0.5F;
        std::memcpy(&a, &f, 4);
        return static_cast<std::uint16_t>(sign | (a - 0x3F000000U));
    }
    a += ((15U - 127U) << 23) + 0xFFFU + ((a >> 13) & 1);
    return static_cast<std::uint16_t>(sign | (a >> 13));
}
void integerToHalf(const float *in, std::uint16_t *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = integerHalf(in[i]);
}
void integerToBfloat16(const float *in, std::uint16_t *out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t u;
        std::memcpy(&u, in + i, 4);
        out[i] = (u & 0x7FFFFFFFU) > 0x7F800000U
                     ? static_cast<std::uint16_t>((u >> 16) | 0x40U)
                     : static_cast<std::uint16_t>((u + 0x7FFFU + ((u >> 16) & 1)) >> 16);
    }
}

// The buffers one value past a 64-byte boundary, as a caller's may be.
template <class In, class Out, void (*convert)(const In *, Out *, std::size_t)>
void run(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<float> floats = values(n + 16);
    std::vector<In> in(n + 16);
    if constexpr (sizeof(In) == 2)
        SI::toHalf(floats.data(), in.data(), in.size());
    else
        in = floats;
    std::vector<Out> out(n + 16);
    for (auto _ : state) {
        benchmark::DoNotOptimize(in.data());
        convert(in.data() + 1, out.data() + 1, n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
template <class In, class Out, void (*convert)(const In *, Out *, std::size_t)>
void add(const char *name)
{
    benchmark::RegisterBenchmark(name, run<In, Out, convert>)->Arg(4096)->Arg(1000000);
}

// The scalar forms: a chain of toHalf and fromHalf (latency) and eight chains
// (throughput), 1,024 steps each; the bare instructions through a
// std::uint16_t, as F16C's scalar intrinsics _cvtss_sh and _cvtsh_ss have it.
#if defined(__F16C__)
std::uint16_t bareToHalf(float x)
{
    return static_cast<std::uint16_t>(
        _mm_extract_epi16(_mm_cvtps_ph(_mm_set_ss(x), _MM_FROUND_CUR_DIRECTION), 0));
}
float bareFromHalf(std::uint16_t h)
{
    return _mm_cvtss_f32(_mm_cvtph_ps(_mm_cvtsi32_si128(h)));
}
#endif
template <int chains, bool ours> void scalar(benchmark::State &state)
{
    float x[chains];
    for (int c = 0; c < chains; ++c)
        x[c] = 1.0F + 0.125F * static_cast<float>(c);
    for (auto _ : state) {
        for (int step = 0; step < 1024; ++step) {
            for (int c = 0; c < chains; ++c) {
#if defined(__F16C__)
                x[c] = ours ? SI::fromHalf(SI::toHalf(x[c])) : bareFromHalf(bareToHalf(x[c]));
#else
                x[c] = SI::fromHalf(SI::toHalf(x[c]));
#endif
            }
        }
        benchmark::DoNotOptimize(x);
    }
    state.SetItemsProcessed(state.iterations() * 1024 * chains);
}

template <class Out, void (*a)(const float *, Out *, std::size_t),
          void (*b)(const float *, Out *, std::size_t)>
bool same()
{
    const std::vector<float> in = values(4099);
    std::vector<Out> x(in.size());
    std::vector<Out> y(in.size());
    a(in.data(), x.data(), in.size());
    b(in.data(), y.data(), in.size());
    return x == y;
}

} // namespace

int main(int argc, char **argv)
{
    add<float, std::uint16_t, oursToHalf>("toHalf_ours");
    add<float, std::uint16_t, debugToHalf>("toHalf_ours_O0");
    add<std::uint16_t, float, oursFromHalf>("fromHalf_ours");
    add<std::uint16_t, float, debugFromHalf>("fromHalf_ours_O0");
    add<float, std::uint16_t, oursToBfloat16>("toBfloat16_ours");
    add<float, std::uint16_t, debugToBfloat16>("toBfloat16_ours_O0");
    add<float, std::uint16_t, integerToBfloat16>("toBfloat16_integer");
#if defined(__AVX512F__)
    add<float, std::uint16_t, limit512ToHalf>("toHalf_limit");
    add<std::uint16_t, float, limit512FromHalf>("fromHalf_limit");
#endif
#if defined(__F16C__)
    add<float, std::uint16_t, limitToHalf>("toHalf_limit_avx2");
    add<std::uint16_t, float, limitFromHalf>("fromHalf_limit_avx2");
#endif
    add<float, std::uint16_t, integerToHalf>("toHalf_integer");
#if defined(STDLIB_BENCH_IMATH)
    add<float, std::uint16_t, imathToHalf>("toHalf_imath");
    add<std::uint16_t, float, imathFromHalf>("fromHalf_imath");
#endif
#if defined(__FLT16_MANT_DIG__)
    add<float, std::uint16_t, float16ToHalf>("toHalf_Float16");
    add<std::uint16_t, float, float16FromHalf>("fromHalf_Float16");
#endif
    benchmark::RegisterBenchmark("scalar_latency_ours", scalar<1, true>);
    benchmark::RegisterBenchmark("scalar_throughput_ours", scalar<8, true>);
#if defined(__F16C__)
    benchmark::RegisterBenchmark("scalar_latency_bare", scalar<1, false>);
    benchmark::RegisterBenchmark("scalar_throughput_bare", scalar<8, false>);
    if (!same<std::uint16_t, limitToHalf, oursToHalf>()) {
        std::printf("the limit does not give the bits of ours\n");
        return 1;
    }
#endif
    if (!same<std::uint16_t, integerToHalf, oursToHalf>() ||
        !same<std::uint16_t, integerToBfloat16, oursToBfloat16>()) {
        std::printf("an integer loop does not give the bits of ours\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
