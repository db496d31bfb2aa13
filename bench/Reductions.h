// SPDX-License-Identifier: BSL-1.0
// ReductionBench's candidates built at -O0 (ReductionDebug.cpp).
#ifndef STDLIB_BENCH_REDUCTIONS_H
#define STDLIB_BENCH_REDUCTIONS_H

#include <cstddef>

template <class T> T debugSum(const T *p, std::size_t n);
#if defined(__FMA__)
template <class T> T debugDot(const T *p, const T *q, std::size_t n);
#endif

#endif
