// Compiled at -O2 for each instruction-set level; its listing is checked
// against Listing.check.
#include <Stdlib/Intrinsics>

extern "C" {

float sqrtOf(float x)
{
    return Stdlib::Intrinsics::sqrt(x);
}

float roundOf(float x)
{
    return Stdlib::Intrinsics::round(x);
}

void roundThenSqrt(float *out, const float *in, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = Stdlib::Intrinsics::sqrt(Stdlib::Intrinsics::round(in[i]));
}
}
