// Ties-to-even rounding computed on a float's or a double's integer bits, a
// reference that no rounding mode or flag can touch.

#ifndef STDLIB_TESTS_ROUND_REFERENCE_H
#define STDLIB_TESTS_ROUND_REFERENCE_H

#include <cstdint>
#include <limits>

namespace RoundReference {

// Bits is std::uint32_t for float, std::uint64_t for double.
template <class Float, class Bits> Bits roundToEven(Bits x)
{
    constexpr int fractionWidth = std::numeric_limits<Float>::digits - 1; // 23 or 52
    constexpr int bias = std::numeric_limits<Float>::max_exponent - 1;    // 127 or 1023
    constexpr Bits one = 1;
    const Bits sign = x & (one << (sizeof(Bits) * 8 - 1));
    const int exponent = static_cast<int>((x >> fractionWidth) &
                                          ((one << (sizeof(Bits) * 8 - 1 - fractionWidth)) - 1));
    if (exponent >= bias + fractionWidth) // |x| >= 2^fractionWidth, an infinity or a NaN
        return x;
    if (exponent < bias - 1) // |x| < 0.5
        return sign;
    // |x| in [0.5, 2^fractionWidth): significand * 2^-shift, shift from 1 to fractionWidth + 1
    const int shift = bias + fractionWidth - exponent;
    const Bits significand = (x & ((one << fractionWidth) - 1)) | (one << fractionWidth);
    Bits integer = significand >> shift;
    const Bits rest = significand & ((one << shift) - 1);
    const Bits half = one << (shift - 1);
    if (rest > half || (rest == half && (integer & one) != 0))
        ++integer;
    if (integer == 0)
        return sign;
    // Back to the format: integer < 2^(fractionWidth + 1) has its top bit at b.
    int b = 0;
    while ((integer >> (b + 1)) != 0)
        ++b;
    const Bits fraction = (integer << (fractionWidth - b)) & ((one << fractionWidth) - 1);
    return sign | (static_cast<Bits>(bias + b) << fractionWidth) | fraction;
}

inline std::uint32_t roundToEven(std::uint32_t x)
{
    return roundToEven<float>(x);
}

inline std::uint64_t roundToEven(std::uint64_t x)
{
    return roundToEven<double>(x);
}

} // namespace RoundReference

#endif
