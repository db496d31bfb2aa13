// SPDX-License-Identifier: BSL-1.0
// PcmBench's candidates built at -O0 (PcmDebug.cpp).
#ifndef STDLIB_BENCH_PCM_H
#define STDLIB_BENCH_PCM_H

#include <cstddef>
#include <cstdint>

void debugToPcm16(const float *in, std::int16_t *out, std::size_t n);
void debugToPcm32(const float *in, std::int32_t *out, std::size_t n);
void debugFromPcm16(const std::int16_t *in, float *out, std::size_t n);

#endif
