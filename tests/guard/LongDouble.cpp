// Must not compile: no SIMD instruction takes a long double, and the header does
// not narrow one silently.
#include <Stdlib/Intrinsics>

long double root(long double x)
{
    return Stdlib::Intrinsics::sqrt(x);
}
