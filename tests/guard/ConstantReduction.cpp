// SPDX-License-Identifier: BSL-1.0
// Must not compile: a sum or dot one of whose steps raises FE_INVALID (an
// infinity and its opposite, ARGUMENT 0; a signalling NaN, 1), FE_OVERFLOW (2)
// or, for dot, FE_UNDERFLOW (3: a product that is tiny and inexact) is not a
// constant expression. FUNCTION is sum or dot.
#include <Stdlib/Intrinsics>

constexpr float of(unsigned bits)
{
    return __builtin_bit_cast(float, bits);
}
constexpr float infinity = of(0x7F800000);
constexpr float largest = of(0x7F7FFFFF);

#if ARGUMENT == 0
constexpr float a[3] = {infinity, 1, -infinity};
#elif ARGUMENT == 1
constexpr float a[3] = {1, of(0x7FA00000), 1};
#elif ARGUMENT == 2
constexpr float a[3] = {largest, 1, largest};
#else
constexpr float a[3] = {of(0x00000003), 1, 1};
#endif
// b scales the products of dot: 0.5 makes the smallest subnormals inexact.
constexpr float b[3] = {ARGUMENT == 3 ? 0.5F : 1, 1, 1};
// Elements 0 and 2 meet in the pairwise steps.
#if FUNCTION_IS_SUM
constexpr float result = Stdlib::Intrinsics::sum(a, 3);
#else
constexpr float result = Stdlib::Intrinsics::dot(a, b, 3);
#endif
