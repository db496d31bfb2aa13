// SPDX-License-Identifier: BSL-1.0
// Float samples in [-1, 1] to 16-bit PCM: scaled by 32767, clamped, and
// rounded by lrint in the current mode (to nearest, ties to even, by default)
// with one CVTSS2SI or FRINTX + FCVTZS each, where std::lrint may be a call.
#include <Stdlib/Intrinsics>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace SI = Stdlib::Intrinsics;

void toPcm16(const float *in, std::int16_t *out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        float x = in[i] * 32767.0F;
        // Clamped first: lrint of a value out of range gives the target's
        // invalid value, not the nearest sample; a NaN becomes silence.
        x = x > 32767.0F ? 32767.0F : x < -32767.0F ? -32767.0F : x == x ? x : 0.0F;
        out[i] = static_cast<std::int16_t>(SI::lrint(x));
    }
}

int main()
{
    const float in[] = {0.0F, 0.5F, -0.5F, 1.0F, -1.0F, 1.5F, -2.0F, 1.0e-5F};
    const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767, 0};
    constexpr std::size_t count = sizeof in / sizeof in[0];
    std::int16_t out[count];
    toPcm16(in, out, count);
    int wrong = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::printf("%g -> %d\n", static_cast<double>(in[i]), out[i]);
        if (out[i] != expected[i])
            ++wrong;
    }
    return wrong == 0 ? 0 : 1;
}
