// SPDX-License-Identifier: BSL-1.0
#include "HalfHardware.h"

#include <cpuid.h>
#include <immintrin.h>

namespace HalfHardware {
// The conversions below execute F16C instructions, so call them only when this is true: CPUID leaf
// 1 can be read and its ECX has the F16C bit.
bool available()
{
    unsigned a = 0;
    unsigned b = 0;
    unsigned c = 0;
    unsigned d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) != 0 && (c & bit_F16C) != 0;
}
__attribute__((noinline)) std::uint16_t toHalf(float x)
{
    return static_cast<std::uint16_t>(
        _mm_extract_epi16(_mm_cvtps_ph(_mm_set_ss(x), _MM_FROUND_CUR_DIRECTION), 0));
}
__attribute__((noinline)) float fromHalf(std::uint16_t h)
{
    return _mm_cvtss_f32(_mm_cvtph_ps(_mm_cvtsi32_si128(h)));
}
} // namespace HalfHardware
