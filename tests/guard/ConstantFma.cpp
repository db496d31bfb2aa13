// SPDX-License-Identifier: BSL-1.0
// Must not compile: an fma that raises FE_INVALID (infinity times zero, ARGUMENT
// 0; a signalling NaN, 1), FE_OVERFLOW (2) or FE_UNDERFLOW (3, a tiny inexact
// result) is not a constant expression. FLOAT is float or double.
#include <Stdlib/Intrinsics>

#ifndef FLOAT
#define FLOAT double
#endif

// By their bits: 32 for float, 64 for double.
template <class Float> constexpr Float of(unsigned long long bits32, unsigned long long bits64)
{
    return sizeof(Float) == 4
               ? static_cast<Float>(__builtin_bit_cast(float, static_cast<unsigned>(bits32)))
               : static_cast<Float>(__builtin_bit_cast(double, bits64));
}
constexpr FLOAT infinity = of<FLOAT>(0x7F800000, 0x7FF0000000000000);
constexpr FLOAT signalling = of<FLOAT>(0x7FA00000, 0x7FF4000000000000);
constexpr FLOAT largest = of<FLOAT>(0x7F7FFFFF, 0x7FEFFFFFFFFFFFFF);
constexpr FLOAT smallest = of<FLOAT>(0x00000001, 0x0000000000000001);

#if ARGUMENT == 0
constexpr FLOAT result = Stdlib::Intrinsics::fma(infinity, FLOAT{0}, FLOAT{1});
#elif ARGUMENT == 1
constexpr FLOAT result = Stdlib::Intrinsics::fma(FLOAT{1}, signalling, FLOAT{1});
#elif ARGUMENT == 2
constexpr FLOAT result = Stdlib::Intrinsics::fma(largest, FLOAT{2}, FLOAT{0});
#else
// The smallest subnormal times one half: halfway to zero, tiny and inexact.
constexpr FLOAT result = Stdlib::Intrinsics::fma(smallest, FLOAT{0.5}, FLOAT{0});
#endif
