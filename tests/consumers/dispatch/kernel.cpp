// SPDX-License-Identifier: BSL-1.0
// The one file built with SSE4.1.
#include <Stdlib/Intrinsics>

float kernelRoot(float x)
{
    return Stdlib::Intrinsics::sqrt(x) + Stdlib::Intrinsics::round(x);
}
