// SPDX-License-Identifier: BSL-1.0
// The PCM conversions in a debug build: this file is built at -O0.
#include "Pcm.h"

#include <Stdlib/Intrinsics>

void debugToPcm16(const float *in, std::int16_t *out, std::size_t n)
{
    Stdlib::Intrinsics::toPcm16(in, out, n);
}
void debugToPcm32(const float *in, std::int32_t *out, std::size_t n)
{
    Stdlib::Intrinsics::toPcm32(in, out, n);
}
void debugFromPcm16(const std::int16_t *in, float *out, std::size_t n)
{
    Stdlib::Intrinsics::fromPcm16(in, out, n);
}
