// SPDX-License-Identifier: BSL-1.0
#include <Geometry/Length.h>

// Squares, sums and takes the root in double: 3, 4 give 5.
double Geometry::distance(double x, double y) noexcept
{
    return Stdlib::Intrinsics::sqrt(x * x + y * y);
}
