// Built with -msse4.1 -O0 into the same program as Avx2.cpp, built with -mavx2.
#include <Stdlib/Intrinsics>

extern "C" {

float sseSqrtFloat(float x)
{
    return Stdlib::Intrinsics::sqrt(x);
}

double sseSqrtDouble(double x)
{
    return Stdlib::Intrinsics::sqrt(x);
}

float sseRoundFloat(float x)
{
    return Stdlib::Intrinsics::round(x);
}

double sseRoundDouble(double x)
{
    return Stdlib::Intrinsics::round(x);
}
}
