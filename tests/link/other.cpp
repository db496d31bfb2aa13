// Second translation unit that includes the header; see main.cpp.
#include <Stdlib/Intrinsics>

float otherSqrt(float x)
{
    return Stdlib::Intrinsics::sqrt(x);
}
float otherRound(float x)
{
    return Stdlib::Intrinsics::round(x);
}
