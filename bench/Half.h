// SPDX-License-Identifier: BSL-1.0
// HalfBench's candidates built at -O0 (HalfDebug.cpp).
#ifndef STDLIB_BENCH_HALF_H
#define STDLIB_BENCH_HALF_H

#include <cstddef>
#include <cstdint>

void debugToHalf(const float *in, std::uint16_t *out, std::size_t n);
void debugFromHalf(const std::uint16_t *in, float *out, std::size_t n);
void debugToBfloat16(const float *in, std::uint16_t *out, std::size_t n);

#endif
