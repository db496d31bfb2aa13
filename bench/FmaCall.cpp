// SPDX-License-Identifier: BSL-1.0
// std::fma as a program built without FMA3 gets it (this unit is built without
// -mfma): a call into the C library's software path.

#include "Candidates.h"

#include <cmath>

float callFma(float a, float b, float c)
{
    return std::fma(a, b, c);
}

double callFma(double a, double b, double c)
{
    return std::fma(a, b, c);
}
