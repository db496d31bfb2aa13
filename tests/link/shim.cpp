// SPDX-License-Identifier: BSL-1.0
// A C program's shim, as docs/migrating.md says to write it: C functions over
// the module, whose object file a C linker takes without the C++ runtime.
#include <Stdlib/Intrinsics>

extern "C" {
long shimLrint(float x);
long shimLround(double x);
float shimSqrt(float x);
void shimFloor(const float *in, float *out, unsigned long count);

long shimLrint(float x)
{
    return Stdlib::Intrinsics::lrint(x);
}
long shimLround(double x)
{
    return Stdlib::Intrinsics::lround(x);
}
float shimSqrt(float x)
{
    return Stdlib::Intrinsics::sqrt(x);
}
void shimFloor(const float *in, float *out, unsigned long count)
{
    Stdlib::Intrinsics::floor(in, out, count);
}
}
