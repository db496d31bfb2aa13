// SPDX-License-Identifier: BSL-1.0
// The half and bfloat16 conversions, for their listings (Half.check): with
// F16C the scalar forms are VCVTPS2PH and VCVTPH2PS, the array forms their
// packed loop; the sequences take no branch; nothing makes a call.
#include <Stdlib/Intrinsics>

#include <cstddef>
#include <cstdint>

namespace SI = Stdlib::Intrinsics;

extern "C" {
std::uint16_t toHalfOfFloat(float x);
std::uint16_t toHalfOfFloat(float x)
{
    return SI::toHalf(x);
}
std::uint16_t toHalfOfDouble(double x);
std::uint16_t toHalfOfDouble(double x)
{
    return SI::toHalf(x);
}
float fromHalfOne(std::uint16_t h);
float fromHalfOne(std::uint16_t h)
{
    return SI::fromHalf(h);
}
std::uint16_t toBfloat16OfFloat(float x);
std::uint16_t toBfloat16OfFloat(float x)
{
    return SI::toBfloat16(x);
}
std::uint16_t toBfloat16OfDouble(double x);
std::uint16_t toBfloat16OfDouble(double x)
{
    return SI::toBfloat16(x);
}
float fromBfloat16One(std::uint16_t b);
float fromBfloat16One(std::uint16_t b)
{
    return SI::fromBfloat16(b);
}

void toHalfArray(const float *in, std::uint16_t *out, std::size_t n);
void toHalfArray(const float *in, std::uint16_t *out, std::size_t n)
{
    SI::toHalf(in, out, n);
}
void fromHalfArray(const std::uint16_t *in, float *out, std::size_t n);
void fromHalfArray(const std::uint16_t *in, float *out, std::size_t n)
{
    SI::fromHalf(in, out, n);
}
void toBfloat16Array(const float *in, std::uint16_t *out, std::size_t n);
void toBfloat16Array(const float *in, std::uint16_t *out, std::size_t n)
{
    SI::toBfloat16(in, out, n);
}
}
