// The array forms, compiled at each instruction-set level; the listing is
// checked against Arrays.check with the level's prefix.
#include <Stdlib/Intrinsics>

extern "C" {

void sqrtOfFloats(const float *in, float *out, std::size_t n)
{
    Stdlib::Intrinsics::sqrt(in, out, n);
}

void sqrtOfDoubles(const double *in, double *out, std::size_t n)
{
    Stdlib::Intrinsics::sqrt(in, out, n);
}

void roundOfFloats(const float *in, float *out, std::size_t n)
{
    Stdlib::Intrinsics::round(in, out, n);
}

void roundOfDoubles(const double *in, double *out, std::size_t n)
{
    Stdlib::Intrinsics::round(in, out, n);
}
}
