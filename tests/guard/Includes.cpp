// SPDX-License-Identifier: BSL-1.0
// Built without SSE4.1, and for another target, by the guard tests, which expect
// the header's #error.
#include <Stdlib/Intrinsics>

float root(float x)
{
    return Stdlib::Intrinsics::sqrt(x);
}
