// SPDX-License-Identifier: BSL-1.0
// Must not compile: a signalling NaN raises FE_INVALID, so it is not a constant
// expression, in sqrt as in each rounding. FUNCTION names the function (round by
// default).
#include <Stdlib/Intrinsics>

#ifndef FUNCTION
#define FUNCTION round
#endif

constexpr double rounded = Stdlib::Intrinsics::FUNCTION(__builtin_nans(""));
