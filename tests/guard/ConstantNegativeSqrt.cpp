// SPDX-License-Identifier: BSL-1.0
// Must not compile: sqrt of a negative number raises FE_INVALID, so it is not a
// constant expression.
#include <Stdlib/Intrinsics>

constexpr float root = Stdlib::Intrinsics::sqrt(-2.0F);
