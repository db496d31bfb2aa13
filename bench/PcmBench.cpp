// SPDX-License-Identifier: BSL-1.0
// toPcm16, toPcm32 and fromPcm16 of floats against the limit of the build's
// level (a hand-written packed loop of the same bits: SSE2, AVX2, or AVX-512F
// and AVX2's beside it), the naive packed loop (no NaN test, no saturation at
// 2^31: NaN gives -32768 and, at 32 bits, +1.0 gives INT_MIN), libsamplerate's
// src_float_to_short_array, src_float_to_int_array and src_short_to_float_array
// where Debian's libsamplerate0-dev is installed, and ours built at -O0
// (PcmDebug.cpp), over 4,096 samples (in L1) and 1,000,000 (in memory). Built
// once a level (PcmBench-<level>); compare the rows of one run with each other.

#include "Pcm.h"

#include <Stdlib/Intrinsics>

#include <benchmark/benchmark.h>
#include <immintrin.h>

#if defined(STDLIB_BENCH_LIBSAMPLERATE)
#include <samplerate.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Samples in [-1.1, 1.1], a few over full scale, as a mix can be.
std::vector<float> samples(std::size_t n)
{
    // The fixed seed gives the same samples on every call, so the check in sameAsOurs and the
    // timed runs see repeatable data.
    std::mt19937 generator(1);
    // About one sample in eleven falls outside [-1, 1] (0.2 of a width of 2.2), so the clamps have
    // real work to do.
    std::uniform_real_distribution<float> distribution(-1.1F, 1.1F);
    std::vector<float> v(n);
    for (float &x : v)
        x = distribution(generator);
    return v;
}

// The limits: the rule in intrinsics, the tail in scalar code of the same
// bits. NaN to 0 (an ordered compare, AND), the clamp to [-1, largest], the
// exact product, the conversion in the mode, the pack; at 32 bits 0x7F ORed
// into the samples >= 1.
template <int bits> float largest()
{
    // The upper clamp, chosen so that the scaled value still fits. At 16 bits it is 32767/32768,
    // which scales to 32767. At 32 bits 1 - 2^-31 would round to 1.0F, so the largest float below
    // 1 stands in, and it scales to 2147483520.
    return bits == 32 ? 1.0F - 0x1p-24F : 1.0F - 1.0F / static_cast<float>(1 << (bits - 1));
}
// Converts one sample with the same steps as the packed loops, which use it for their tails. It
// must stay in step with clamped128, clamped256 and clamped512, or the last few samples would
// follow another rule than the rest.
template <int bits> std::int32_t scalarRule(float x)
{
    __m128 v = _mm_set_ss(x);
    // A NaN compares unordered with itself, so its mask is zero and the AND leaves +0.0. This has
    // to come before the clamp: MAXSS returns its second operand for a NaN, which would turn it
    // into -1.
    v = _mm_and_ps(v, _mm_cmpord_ss(v, v));
    // Taken before the clamp, which brings every sample below 1 and would hide the ones that need
    // full scale.
    const __m128 fix = _mm_cmpge_ss(v, _mm_set_ss(1.0F));
    v = _mm_min_ss(_mm_max_ss(v, _mm_set_ss(-1.0F)), _mm_set_ss(largest<bits>()));
    // The shift is done in long long because 1 << 31 does not fit an int. The factor is a power of
    // two, so scaling loses no bits and rounding is left to the conversion.
    v = _mm_mul_ss(v, _mm_set_ss(static_cast<float>(1LL << (bits - 1))));
    // At 32 bits 1.0 is clamped and converted to 0x7FFFFF80, and the OR completes it to
    // 0x7FFFFFFF. At 16 bits the clamped result is 0x7FFF, whose low bits are already set, so the
    // OR changes nothing.
    return _mm_cvtss_si32(v) | (_mm_cvtsi128_si32(_mm_castps_si128(fix)) & 0x7F);
}
#if !defined(__AVX2__)
// Returns four samples scaled to the integer range but not yet rounded. The result lies between
// -2^(bits-1) and a value below 2^(bits-1), so the 32-bit conversion that follows cannot overflow.
template <int bits> __m128 clamped128(__m128 v)
{
    v = _mm_and_ps(v, _mm_cmpord_ps(v, v));
    v = _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(-1.0F)), _mm_set1_ps(largest<bits>()));
    return _mm_mul_ps(v, _mm_set1_ps(static_cast<float>(1LL << (bits - 1))));
}
void limit128To16(const float *in, std::int16_t *out, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i a = _mm_cvtps_epi32(clamped128<16>(_mm_loadu_ps(in + i)));
        const __m128i b = _mm_cvtps_epi32(clamped128<16>(_mm_loadu_ps(in + i + 4)));
        // The pack puts the four values of a before those of b, which keeps the sample order. Its
        // saturation has no effect here, since clamped128 already limits the values to the 16-bit
        // range.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_packs_epi32(a, b));
    }
    // Up to seven samples remain. Both timed lengths, 4096 and 1000000, are multiples of 32, so
    // the tails here and in the other loops run only in the check of sameAsOurs.
    for (; i < n; ++i)
        out[i] = static_cast<std::int16_t>(scalarRule<16>(in[i]));
}
void limit128To32(const float *in, std::int32_t *out, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 v = _mm_loadu_ps(in + i);
        // The comparison reads the raw samples, because the clamped ones are all below 1. Shifting
        // an all-ones lane right by 25 leaves 0x7F, the bits missing from 0x7FFFFF80. A NaN
        // compares false and gets no bits.
        const __m128i fix =
            _mm_srli_epi32(_mm_castps_si128(_mm_cmpge_ps(v, _mm_set1_ps(1.0F))), 25);
        const __m128i r = _mm_or_si128(_mm_cvtps_epi32(clamped128<32>(v)), fix);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), r);
    }
    for (; i < n; ++i)
        out[i] = scalarRule<32>(in[i]);
}
void limit128From16(const std::int16_t *in, float *out, std::size_t n)
{
    std::size_t i = 0;
    const __m128 scale = _mm_set1_ps(0x1p-15F);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        // SSE2 has no sign-extending load, so each value is doubled into both halves of a 32-bit
        // lane and shifted down arithmetically: -2 becomes 0xFFFEFFFE, then 0xFFFFFFFE, which is
        // -2 again.
        const __m128i lo = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
        const __m128i hi = _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16);
        // A 16-bit integer is exact in a float and the scale is a power of two, so no rounding
        // occurs: -32768 gives -1.0 and 16384 gives 0.5.
        _mm_storeu_ps(out + i, _mm_mul_ps(_mm_cvtepi32_ps(lo), scale));
        _mm_storeu_ps(out + i + 4, _mm_mul_ps(_mm_cvtepi32_ps(hi), scale));
    }
    for (; i < n; ++i)
        out[i] = static_cast<float>(in[i]) * 0x1p-15F;
}
// Naive: the product converted and packed; NaN and values past 2^31 wrong.
void naive128To16(const float *in, std::int16_t *out, std::size_t n)
{
    std::size_t i = 0;
    const __m128 scale = _mm_set1_ps(32768.0F);
    for (; i + 8 <= n; i += 8) {
        const __m128i a = _mm_cvtps_epi32(_mm_mul_ps(_mm_loadu_ps(in + i), scale));
        const __m128i b = _mm_cvtps_epi32(_mm_mul_ps(_mm_loadu_ps(in + i + 4), scale));
        // The saturating pack is the only clamp in this loop: 1.05 scales to about 34406 and is
        // stored as 32767.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_packs_epi32(a, b));
    }
    for (; i < n; ++i)
        out[i] = static_cast<std::int16_t>(scalarRule<16>(in[i]));
}
void naive128To32(const float *in, std::int32_t *out, std::size_t n)
{
    std::size_t i = 0;
    const __m128 scale = _mm_set1_ps(0x1p31F);
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i),
                         _mm_cvtps_epi32(_mm_mul_ps(_mm_loadu_ps(in + i), scale)));
    // The tail follows the full rule, not the naive one, so a length that is not a multiple of
    // four would mix the two.
    for (; i < n; ++i)
        out[i] = scalarRule<32>(in[i]);
}

#endif

#if defined(__AVX2__)
template <int bits> __m256 clamped256(__m256 v)
{
    // Zeroes NaN lanes before the maximum, for the same reason as in scalarRule.
    v = _mm256_and_ps(v, _mm256_cmp_ps(v, v, _CMP_ORD_Q));
    v = _mm256_min_ps(_mm256_max_ps(v, _mm256_set1_ps(-1.0F)), _mm256_set1_ps(largest<bits>()));
    return _mm256_mul_ps(v, _mm256_set1_ps(static_cast<float>(1LL << (bits - 1))));
}
void limit256To16(const float *in, std::int16_t *out, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i a = _mm256_cvtps_epi32(clamped256<16>(_mm256_loadu_ps(in + i)));
        const __m256i b = _mm256_cvtps_epi32(clamped256<16>(_mm256_loadu_ps(in + i + 8)));
        // The 256-bit pack works within each 128-bit half, giving a0-3, b0-3, a4-7, b4-7. Selector
        // 0xD8 takes the quarters in the order 0, 2, 1, 3, which restores a0-7, b0-7. Without it
        // the middle eight samples would be swapped.
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i),
                            _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8));
    }
    for (; i < n; ++i)
        out[i] = static_cast<std::int16_t>(scalarRule<16>(in[i]));
}
void limit256To32(const float *in, std::int32_t *out, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256 v = _mm256_loadu_ps(in + i);
        // The mask again comes from the raw samples and shrinks to 0x7F in the lanes at or above
        // 1.
        const __m256i fix = _mm256_srli_epi32(
            _mm256_castps_si256(_mm256_cmp_ps(v, _mm256_set1_ps(1.0F), _CMP_GE_OQ)), 25);
        const __m256i r = _mm256_or_si256(_mm256_cvtps_epi32(clamped256<32>(v)), fix);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i), r);
    }
    for (; i < n; ++i)
        out[i] = scalarRule<32>(in[i]);
}
void limit256From16(const std::int16_t *in, float *out, std::size_t n)
{
    std::size_t i = 0;
    const __m256 scale = _mm256_set1_ps(0x1p-15F);
    for (; i + 16 <= n; i += 16) {
        // AVX2 sign-extends eight values directly, so the unpack and shift of the SSE2 loop are
        // not needed.
        const __m256i a =
            _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i)));
        const __m256i b =
            _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i + 8)));
        _mm256_storeu_ps(out + i, _mm256_mul_ps(_mm256_cvtepi32_ps(a), scale));
        _mm256_storeu_ps(out + i + 8, _mm256_mul_ps(_mm256_cvtepi32_ps(b), scale));
    }
    for (; i < n; ++i)
        out[i] = static_cast<float>(in[i]) * 0x1p-15F;
}
void naive256To16(const float *in, std::int16_t *out, std::size_t n)
{
    std::size_t i = 0;
    const __m256 scale = _mm256_set1_ps(32768.0F);
    for (; i + 16 <= n; i += 16) {
        const __m256i a = _mm256_cvtps_epi32(_mm256_mul_ps(_mm256_loadu_ps(in + i), scale));
        const __m256i b = _mm256_cvtps_epi32(_mm256_mul_ps(_mm256_loadu_ps(in + i + 8), scale));
        // The same lane repair as in limit256To16, needed whether or not the samples were clamped.
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i),
                            _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8));
    }
    for (; i < n; ++i)
        out[i] = static_cast<std::int16_t>(scalarRule<16>(in[i]));
}
void naive256To32(const float *in, std::int32_t *out, std::size_t n)
{
    std::size_t i = 0;
    const __m256 scale = _mm256_set1_ps(0x1p31F);
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i),
                            _mm256_cvtps_epi32(_mm256_mul_ps(_mm256_loadu_ps(in + i), scale)));
    for (; i < n; ++i)
        out[i] = scalarRule<32>(in[i]);
}
#endif

#if defined(__AVX512F__)
template <int bits> __m512 clamped512(__m512 v)
{
    // AVX-512F compares into a mask register, and the zero-masked move clears the NaN lanes. The
    // packed float AND at this width would need AVX-512DQ.
    v = _mm512_maskz_mov_ps(_mm512_cmp_ps_mask(v, v, _CMP_ORD_Q), v);
    v = _mm512_min_ps(_mm512_max_ps(v, _mm512_set1_ps(-1.0F)), _mm512_set1_ps(largest<bits>()));
    return _mm512_mul_ps(v, _mm512_set1_ps(static_cast<float>(1LL << (bits - 1))));
}
void limit512To16(const float *in, std::int16_t *out, std::size_t n)
{
    std::size_t i = 0;
    // One vector of sixteen is narrowed with saturation straight into 256 bits. The samples stay
    // in order, so there is no permute as in the AVX2 loop.
    for (; i + 16 <= n; i += 16)
        _mm256_storeu_si256(
            reinterpret_cast<__m256i *>(out + i),
            _mm512_cvtsepi32_epi16(_mm512_cvtps_epi32(clamped512<16>(_mm512_loadu_ps(in + i)))));
    for (; i < n; ++i)
        out[i] = static_cast<std::int16_t>(scalarRule<16>(in[i]));
}
void limit512To32(const float *in, std::int32_t *out, std::size_t n)
{
    std::size_t i = 0;
    const __m512i fix = _mm512_set1_epi32(0x7F);
    for (; i + 16 <= n; i += 16) {
        const __m512 v = _mm512_loadu_ps(in + i);
        // Compares before the clamp, as the other 32-bit loops do, but the result is one bit per
        // lane.
        const __mmask16 over = _mm512_cmp_ps_mask(v, _mm512_set1_ps(1.0F), _CMP_GE_OQ);
        const __m512i r = _mm512_cvtps_epi32(clamped512<32>(v));
        // Only lanes marked in over receive the 0x7F bits; the others keep r.
        _mm512_storeu_si512(out + i, _mm512_mask_or_epi32(r, over, r, fix));
    }
    for (; i < n; ++i)
        out[i] = scalarRule<32>(in[i]);
}
void limit512From16(const std::int16_t *in, float *out, std::size_t n)
{
    std::size_t i = 0;
    const __m512 scale = _mm512_set1_ps(0x1p-15F);
    for (; i + 32 <= n; i += 32) {
        const __m512i a =
            _mm512_cvtepi16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(in + i)));
        const __m512i b = _mm512_cvtepi16_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in + i + 16)));
        _mm512_storeu_ps(out + i, _mm512_mul_ps(_mm512_cvtepi32_ps(a), scale));
        _mm512_storeu_ps(out + i + 16, _mm512_mul_ps(_mm512_cvtepi32_ps(b), scale));
    }
    for (; i < n; ++i)
        out[i] = static_cast<float>(in[i]) * 0x1p-15F;
}
#endif

// The wrappers give the library calls the exact signature that run and sameAsOurs take as a
// template argument.
void oursTo16(const float *in, std::int16_t *out, std::size_t n)
{
    Stdlib::Intrinsics::toPcm16(in, out, n);
}
void oursTo32(const float *in, std::int32_t *out, std::size_t n)
{
    Stdlib::Intrinsics::toPcm32(in, out, n);
}
void oursFrom16(const std::int16_t *in, float *out, std::size_t n)
{
    Stdlib::Intrinsics::fromPcm16(in, out, n);
}
#if defined(STDLIB_BENCH_LIBSAMPLERATE)
void libsamplerateTo16(const float *in, std::int16_t *out, std::size_t n)
{
    // The library takes its length as an int; the largest length registered here, 1000000, fits.
    src_float_to_short_array(in, out, static_cast<int>(n));
}
void libsamplerateTo32(const float *in, std::int32_t *out, std::size_t n)
{
    src_float_to_int_array(in, out, static_cast<int>(n));
}
void libsamplerateFrom16(const std::int16_t *in, float *out, std::size_t n)
{
    src_short_to_float_array(in, out, static_cast<int>(n));
}
#endif

// The buffers one sample past a 64-byte boundary, as a caller's may be.
template <class In, class Out, void (*convert)(const In *, Out *, std::size_t)>
void run(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    // The spare 16 elements leave room for the shift by one sample in the timed call.
    const std::vector<float> floats = samples(n + 16);
    std::vector<In> in(n + 16);
    // Integer inputs are made once from the float samples, outside the timed loop. The branch must
    // be if constexpr, since the assignment in the other one does not compile for 16-bit elements.
    if constexpr (sizeof(In) == 2)
        Stdlib::Intrinsics::toPcm16(floats.data(), in.data(), in.size());
    else
        in = floats;
    std::vector<Out> out(n + 16);
    for (auto _ : state) {
        // Lets the input pointer escape, so that together with the clobber below the compiler must
        // assume the samples may have changed and cannot move the conversion out of the loop.
        benchmark::DoNotOptimize(in.data());
        convert(in.data() + 1, out.data() + 1, n);
        benchmark::ClobberMemory();
    }
    // Counts samples, not calls, so the reported rates for the two lengths can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
template <class In, class Out, void (*convert)(const In *, Out *, std::size_t)>
void add(const char *name)
{
    // The converter is a template argument, so each candidate gets its own instance of run. The
    // two lengths arrive there through state.range(0).
    benchmark::RegisterBenchmark(name, run<In, Out, convert>)->Arg(4096)->Arg(1000000);
}

// A limit must give ours' bits on the benchmark's samples and the edges.
template <class Out, void (*limit)(const float *, Out *, std::size_t),
          void (*ours)(const float *, Out *, std::size_t)>
bool sameAsOurs()
{
    // 4099 leaves three samples after blocks of 4, 8, 16 or 32, so the scalar tail is compared
    // too.
    std::vector<float> in = samples(4099);
    // At 16 bits under round-to-nearest, 0x1p-16F scales to the tie 0.5 and gives 0, and 0x3p-16F
    // scales to 1.5 and gives 2. At 32 bits 1.0F must reach 0x7FFFFFFF, while 1.0F - 0x1p-24F,
    // just below it, must stay at 0x7FFFFF80.
    const float edges[] = {
        1.0F, -1.0F, 1.5F, -1e30F, 0x1p-16F, 0x3p-16F, 1.0F - 0x1p-24F, __builtin_nanf("")};
    // The step of 97 is one more than a multiple of 32, so the eight edges land in different
    // vector lanes, and all of them before the tail.
    for (std::size_t i = 0; i < sizeof edges / sizeof edges[0]; ++i)
        in[i * 97] = edges[i];
    std::vector<Out> a(in.size());
    std::vector<Out> b(in.size());
    limit(in.data(), a.data(), in.size());
    ours(in.data(), b.data(), in.size());
    return a == b;
}

} // namespace

// Registers the candidates, checks the limits against ours, and only then runs the benchmarks. A
// new limit to an integer format needs both an add and a sameAsOurs line; the naive loops stay out
// of the check because they differ on the NaN edge.
int main(int argc, char **argv)
{
    add<float, std::int16_t, oursTo16>("toPcm16_ours");
    add<float, std::int16_t, debugToPcm16>("toPcm16_ours_O0");
    add<float, std::int32_t, oursTo32>("toPcm32_ours");
    add<float, std::int32_t, debugToPcm32>("toPcm32_ours_O0");
    add<std::int16_t, float, oursFrom16>("fromPcm16_ours");
    add<std::int16_t, float, debugFromPcm16>("fromPcm16_ours_O0");
#if defined(__AVX512F__)
    add<float, std::int16_t, limit512To16>("toPcm16_limit");
    add<float, std::int32_t, limit512To32>("toPcm32_limit");
    add<std::int16_t, float, limit512From16>("fromPcm16_limit");
#endif
#if defined(__AVX2__)
    // An AVX-512 build that also defines __AVX2__ registers these rows beside its own, hence the
    // suffix in the names.
    add<float, std::int16_t, limit256To16>("toPcm16_limit_avx2");
    add<float, std::int32_t, limit256To32>("toPcm32_limit_avx2");
    add<std::int16_t, float, limit256From16>("fromPcm16_limit_avx2");
    add<float, std::int16_t, naive256To16>("toPcm16_naive_avx2");
    add<float, std::int32_t, naive256To32>("toPcm32_naive_avx2");
#else
    add<float, std::int16_t, limit128To16>("toPcm16_limit_sse2");
    add<float, std::int32_t, limit128To32>("toPcm32_limit_sse2");
    add<std::int16_t, float, limit128From16>("fromPcm16_limit_sse2");
    add<float, std::int16_t, naive128To16>("toPcm16_naive_sse2");
    add<float, std::int32_t, naive128To32>("toPcm32_naive_sse2");
#endif
#if defined(__AVX512F__)
    const bool same = sameAsOurs<std::int16_t, limit512To16, oursTo16>() &&
                      sameAsOurs<std::int32_t, limit512To32, oursTo32>() &&
                      sameAsOurs<std::int16_t, limit256To16, oursTo16>() &&
                      sameAsOurs<std::int32_t, limit256To32, oursTo32>();
#elif defined(__AVX2__)
    const bool same = sameAsOurs<std::int16_t, limit256To16, oursTo16>() &&
                      sameAsOurs<std::int32_t, limit256To32, oursTo32>();
#else
    const bool same = sameAsOurs<std::int16_t, limit128To16, oursTo16>() &&
                      sameAsOurs<std::int32_t, limit128To32, oursTo32>();
#endif
    // Leaves before anything is timed, since a limit with other results would not be a fair bound.
    if (!same) {
        std::printf("a limit does not give the bits of ours\n");
        return 1;
    }
#if defined(STDLIB_BENCH_LIBSAMPLERATE)
    add<float, std::int16_t, libsamplerateTo16>("toPcm16_libsamplerate");
    add<float, std::int32_t, libsamplerateTo32>("toPcm32_libsamplerate");
    add<std::int16_t, float, libsamplerateFrom16>("fromPcm16_libsamplerate");
#endif
    // Takes the benchmark flags out of the arguments, so it has to come before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
