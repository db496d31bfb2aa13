// SPDX-License-Identifier: BSL-1.0
// Built twice at -O0 into one program: with -msse4.1 and UNIT sse, and with
// -mavx2 and UNIT avx.
#define STDLIB_NAME(unit, function) STDLIB_PASTE(unit, function)
#define STDLIB_PASTE(unit, function) unit##function
#include <Stdlib/Intrinsics>

extern "C" {

float STDLIB_NAME(UNIT, SqrtFloat)(float x)
{
    return Stdlib::Intrinsics::sqrt(x);
}

double STDLIB_NAME(UNIT, SqrtDouble)(double x)
{
    return Stdlib::Intrinsics::sqrt(x);
}

float STDLIB_NAME(UNIT, RoundFloat)(float x)
{
    return Stdlib::Intrinsics::round(x);
}

double STDLIB_NAME(UNIT, RoundDouble)(double x)
{
    return Stdlib::Intrinsics::round(x);
}

float STDLIB_NAME(UNIT, FloorFloat)(float x)
{
    return Stdlib::Intrinsics::floor(x);
}

double STDLIB_NAME(UNIT, RintDouble)(double x)
{
    return Stdlib::Intrinsics::rint(x);
}
}
