// SPDX-License-Identifier: BSL-1.0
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
double otherSqrt(double x)
{
    return Stdlib::Intrinsics::sqrt(x);
}
double otherRound(double x)
{
    return Stdlib::Intrinsics::round(x);
}
float otherFloor(float x)
{
    return Stdlib::Intrinsics::floor(x);
}
double otherRint(double x)
{
    return Stdlib::Intrinsics::rint(x);
}
