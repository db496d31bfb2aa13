// SPDX-License-Identifier: BSL-1.0
// A library user's program: it builds only if the consumer setup passes the
// include directory and, on x86-64, the SSE4.1 flag, and exits 0 when the
// functions work.
#include <Stdlib/Intrinsics>

int main()
{
    volatile float input = 6.25F;
    const float x = input;
    const auto d = static_cast<double>(x);
    return Stdlib::Intrinsics::sqrt(x) == 2.5F && Stdlib::Intrinsics::round(x) == 6.0F &&
                   Stdlib::Intrinsics::sqrt(d) == 2.5 && Stdlib::Intrinsics::round(d) == 6.0
               ? 0
               : 1;
}
