// Built with -mavx2 -O0 into the same program as Sse.cpp, built with -msse4.1.
#include <Stdlib/Intrinsics>

extern "C" {

float avxSqrtFloat(float x)
{
    return Stdlib::Intrinsics::sqrt(x);
}

double avxSqrtDouble(double x)
{
    return Stdlib::Intrinsics::sqrt(x);
}

float avxRoundFloat(float x)
{
    return Stdlib::Intrinsics::round(x);
}

double avxRoundDouble(double x)
{
    return Stdlib::Intrinsics::round(x);
}
}
