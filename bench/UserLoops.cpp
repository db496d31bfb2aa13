// SPDX-License-Identifier: BSL-1.0
// Two loops written as users write them, built as they build them: -O2, errno
// on, the compiler's default vectoriser.
//   normalise  v / |v| over an array of 3-D vectors
//   PCM        float audio samples to 16-bit PCM: scale, round ties to even, clamp

#include "Candidates.h"
#include "Operations.h"

#include <algorithm>
#include <cstdint>

namespace {

template <class T> struct Vector3 {
    T x, y, z;
};

template <class T, T (*root)(T)> void normalise(benchmark::State &state)
{
    const std::vector<T> values = inputs<T>(T(-10), T(10), 3 * operationsPerIteration);
    std::vector<Vector3<T>> in(operationsPerIteration);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = {values[3 * i], values[3 * i + 1], values[3 * i + 2]};
    std::vector<Vector3<T>> out(in.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Vector3<T> &v = in[i];
            const T scale = T(1) / root(v.x * v.x + v.y * v.y + v.z * v.z);
            out[i] = {v.x * scale, v.y * scale, v.z * scale};
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

template <float (*round)(float)> void pcm(benchmark::State &state)
{
    const std::vector<float> in = inputs<float>(-1.2F, 1.2F); // some clip
    std::vector<std::int16_t> out(in.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            const float sample = std::min(std::max(round(in[i] * 32767.0F), -32768.0F), 32767.0F);
            out[i] = static_cast<std::int16_t>(sample);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

std::vector<Candidate> userLoopCandidates()
{
    const char *floatGroup = "normalise float 3-D vectors, -O2";
    const char *doubleGroup = "normalise double 3-D vectors, -O2";
    const char *pcmGroup = "float samples to 16-bit PCM, -O2";
    return {
        {floatGroup, "Stdlib::Intrinsics::sqrt", &normalise<float, oursSqrt>, nullptr},
        {floatGroup, "std::sqrt", &normalise<float, stdSqrt>, nullptr},
        {doubleGroup, "Stdlib::Intrinsics::sqrt", &normalise<double, oursSqrt>, nullptr},
        {doubleGroup, "std::sqrt", &normalise<double, stdSqrt>, nullptr},
        {pcmGroup, "Stdlib::Intrinsics::round", &pcm<oursRound>, nullptr},
        {pcmGroup, "std::nearbyint", &pcm<stdNearbyint>, nullptr},
        {pcmGroup, "std::round (ties away)", &pcm<stdRound>, nullptr},
    };
}
