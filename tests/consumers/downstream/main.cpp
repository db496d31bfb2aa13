// SPDX-License-Identifier: BSL-1.0
// Exits 0 when the inline function of Geometry's header and its compiled one
// both give the exact root.
#include <Geometry/Length.h>

int main()
{
    volatile float x = 3.0F;
    volatile float y = 4.0F;
    return Geometry::length(x, y) == 5.0F && Geometry::distance(x, y) == 5.0 ? 0 : 1;
}
