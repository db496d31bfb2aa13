// SPDX-License-Identifier: BSL-1.0
// The half and bfloat16 conversions called out of line, so that no compiler
// moves their instructions across the reads of the flags around a call.

#ifndef STDLIB_TESTS_HALF_OUT_OF_LINE_H
#define STDLIB_TESTS_HALF_OUT_OF_LINE_H

#include <Stdlib/Intrinsics>

#include <cstddef>
#include <cstdint>

namespace OutOfLine {

namespace SI = Stdlib::Intrinsics;

inline __attribute__((noinline)) std::uint16_t halfOf(float x)
{
    return SI::toHalf(x);
}
inline __attribute__((noinline)) std::uint16_t halfOf(double x)
{
    return SI::toHalf(x);
}
inline __attribute__((noinline)) std::uint16_t bfloat16Of(float x)
{
    return SI::toBfloat16(x);
}
inline __attribute__((noinline)) std::uint16_t bfloat16Of(double x)
{
    return SI::toBfloat16(x);
}
inline __attribute__((noinline)) float fromHalfOf(std::uint16_t h)
{
    return SI::fromHalf(h);
}
inline __attribute__((noinline)) float fromBfloat16Of(std::uint16_t h)
{
    return SI::fromBfloat16(h);
}
// NOLINTBEGIN(bugprone-macro-parentheses): the types are declarations' parts
#define STDLIB_TEST_ARRAY(name, function, In, Out)                                                 \
    inline __attribute__((noinline)) void name(const In *in, Out *out, std::size_t n)              \
    {                                                                                              \
        SI::function(in, out, n);                                                                  \
    }
STDLIB_TEST_ARRAY(halvesOf, toHalf, float, std::uint16_t)
STDLIB_TEST_ARRAY(halvesOf, toHalf, double, std::uint16_t)
STDLIB_TEST_ARRAY(bfloat16sOf, toBfloat16, float, std::uint16_t)
STDLIB_TEST_ARRAY(bfloat16sOf, toBfloat16, double, std::uint16_t)
STDLIB_TEST_ARRAY(floatsOfHalves, fromHalf, std::uint16_t, float)
STDLIB_TEST_ARRAY(floatsOfBfloat16s, fromBfloat16, std::uint16_t, float)
#undef STDLIB_TEST_ARRAY
// NOLINTEND(bugprone-macro-parentheses)

} // namespace OutOfLine

#endif
