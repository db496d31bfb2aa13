// SPDX-License-Identifier: BSL-1.0
// F16C's VCVTPS2PH (the current mode) and VCVTPH2PS as the compiler's
// intrinsics give them, built apart with -mf16c: the reference for half on
// x86-64, also for a build of the library without F16C.

#ifndef STDLIB_TESTS_HALF_HARDWARE_H
#define STDLIB_TESTS_HALF_HARDWARE_H

#include <cstdint>

namespace HalfHardware {
// Whether this CPU has F16C.
bool available();
std::uint16_t toHalf(float x);
float fromHalf(std::uint16_t h);
} // namespace HalfHardware

#endif
