// SPDX-License-Identifier: BSL-1.0
// A program of two units built for different CPUs at -O0 (Unit.cpp). It runs the SSE
// unit everywhere, and the AVX2 unit only where the CPU has AVX2; Mixed.check
// proves that the SSE unit holds no call and no VEX instruction.
#include <cstdio>

extern "C" {
float sseSqrtFloat(float x);
double sseSqrtDouble(double x);
float sseRoundFloat(float x);
double sseRoundDouble(double x);
float sseFloorFloat(float x);
double sseRintDouble(double x);
float avxSqrtFloat(float x);
double avxSqrtDouble(double x);
float avxRoundFloat(float x);
double avxRoundDouble(double x);
float avxFloorFloat(float x);
double avxRintDouble(double x);
}

int main()
{
    bool ok = sseSqrtFloat(6.25F) == 2.5F && sseSqrtDouble(6.25) == 2.5 &&
              sseRoundFloat(2.5F) == 2.0F && sseRoundDouble(2.5) == 2.0 &&
              sseFloorFloat(-2.5F) == -3.0F && sseRintDouble(3.5) == 4.0;
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        ok = ok && avxSqrtFloat(6.25F) == 2.5F && avxSqrtDouble(6.25) == 2.5 &&
             avxRoundFloat(2.5F) == 2.0F && avxRoundDouble(2.5) == 2.0 &&
             avxFloorFloat(-2.5F) == -3.0F && avxRintDouble(3.5) == 4.0;
    else
        std::puts("this CPU lacks AVX2: the AVX2 unit is linked in but not run");
    return ok ? 0 : 1;
}
