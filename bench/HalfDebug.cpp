// SPDX-License-Identifier: BSL-1.0
// The half and bfloat16 conversions in a debug build: this file is built at -O0.
#include "Half.h"

#include <Stdlib/Intrinsics>

void debugToHalf(const float *in, std::uint16_t *out, std::size_t n)
{
    Stdlib::Intrinsics::toHalf(in, out, n);
}
void debugFromHalf(const std::uint16_t *in, float *out, std::size_t n)
{
    Stdlib::Intrinsics::fromHalf(in, out, n);
}
void debugToBfloat16(const float *in, std::uint16_t *out, std::size_t n)
{
    Stdlib::Intrinsics::toBfloat16(in, out, n);
}
