// SPDX-License-Identifier: BSL-1.0
// A public header of a library that uses Stdlib::Intrinsics: its users compile
// the call, so they need the include directory and the flags too.
#ifndef GEOMETRY_LENGTH_H
#define GEOMETRY_LENGTH_H

#include <Stdlib/Intrinsics>

namespace Geometry {

inline float length(float x, float y) noexcept
{
    return Stdlib::Intrinsics::sqrt(x * x + y * y);
}

// Compiled into the library.
double distance(double x, double y) noexcept;

} // namespace Geometry

#endif
