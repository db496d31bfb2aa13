// SPDX-License-Identifier: BSL-1.0
// Must not compile: no SIMD instruction takes a long double, and the header does
// not narrow one silently. FUNCTION names the function (sqrt by default),
// ARGUMENTS its arguments (x by default), of which x is the long double.
#include <Stdlib/Intrinsics>

#ifndef FUNCTION
#define FUNCTION sqrt
#endif
#ifndef ARGUMENTS
#define ARGUMENTS x
#endif

long double root(long double x)
{
    return Stdlib::Intrinsics::FUNCTION(ARGUMENTS);
}
