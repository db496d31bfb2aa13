// SPDX-License-Identifier: BSL-1.0
// Positions to the cells of a grid and back: floor for the cell a point falls
// in (negative coordinates included, where a cast to int would truncate toward
// zero), lround for the nearest grid line, halfway cases away from zero as
// std::lround, whatever the rounding mode.
#include <Stdlib/Intrinsics>

#include <cstdio>

namespace SI = Stdlib::Intrinsics;

constexpr float cellSize = 0.25F;

struct Cell {
    long x;
    long y;
};

Cell cellOf(float x, float y)
{
    return {static_cast<long>(SI::floor(x / cellSize)), static_cast<long>(SI::floor(y / cellSize))};
}

float snapToLine(float x)
{
    return static_cast<float>(SI::lround(x / cellSize)) * cellSize;
}

int main()
{
    const Cell a = cellOf(1.1F, -0.1F);
    const Cell b = cellOf(-0.25F, 0.0F);
    std::printf("(1.1, -0.1) is in cell (%ld, %ld); (-0.25, 0) in cell (%ld, %ld)\n", a.x, a.y, b.x,
                b.y);
    const float snapped[] = {snapToLine(0.3F), snapToLine(0.375F), snapToLine(-0.375F)};
    std::printf("0.3, 0.375 and -0.375 snap to %g, %g and %g\n", static_cast<double>(snapped[0]),
                static_cast<double>(snapped[1]), static_cast<double>(snapped[2]));
    const bool right = a.x == 4 && a.y == -1 && b.x == -1 && b.y == 0 && snapped[0] == 0.25F &&
                       snapped[1] == 0.5F && snapped[2] == -0.5F;
    return right ? 0 : 1;
}
