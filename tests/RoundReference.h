// SPDX-License-Identifier: BSL-1.0
// Rounding to an integral value computed on a float's or a double's integer
// bits, in any of the four directions or to nearest with ties away from zero:
// a reference that no rounding mode or flag can touch.

#ifndef STDLIB_TESTS_ROUND_REFERENCE_H
#define STDLIB_TESTS_ROUND_REFERENCE_H

#include <cfenv>
#include <cstdint>
#include <limits>

namespace RoundReference {

enum class Direction { toEven, down, up, towardZero, tiesAway };

// The direction of a rounding mode (FE_TONEAREST, FE_DOWNWARD, ...).
inline Direction directionOf(int mode)
{
    return mode == FE_DOWNWARD     ? Direction::down
           : mode == FE_UPWARD     ? Direction::up
           : mode == FE_TOWARDZERO ? Direction::towardZero
                                   : Direction::toEven;
}

constexpr int directionCount = 5;

// x taken apart once, so that its rounding in every direction costs little more
// than in one: its integer part and where its fraction stands against one half.
// Bits is std::uint32_t for float, std::uint64_t for double. A NaN comes back
// as it is (the caller checks only that the result is a NaN).
template <class Float, class Bits> class Parts {
    static constexpr int fractionWidth = std::numeric_limits<Float>::digits - 1; // 23 or 52
    static constexpr int bias = std::numeric_limits<Float>::max_exponent - 1;    // 127 or 1023

public:
    explicit Parts(Bits x) : x_(x), sign_(x & (Bits{1} << (sizeof(Bits) * 8 - 1)))
    {
        const Bits one = 1;
        const int exponent = static_cast<int>(
            (x >> fractionWidth) & ((one << (sizeof(Bits) * 8 - 1 - fractionWidth)) - 1));
        integral_ = exponent >= bias + fractionWidth; // |x| >= 2^fractionWidth, inf or NaN
        // |x| = significand * 2^-shift with shift from 1 to fractionWidth + 1 for
        // |x| >= 2^-1; smaller magnitudes are below one half and not zero unless
        // all bits are.
        const Bits significand =
            (x & ((one << fractionWidth) - 1)) | (exponent != 0 ? one << fractionWidth : 0);
        any_ = significand != 0;
        if (!integral_ && exponent >= bias - 1) {
            const int shift = bias + fractionWidth - exponent;
            integer_ = significand >> shift;
            const Bits rest = significand & ((one << shift) - 1);
            const Bits halfUnit = one << (shift - 1);
            half_ = rest == halfUnit;
            above_ = rest > halfUnit;
            any_ = rest != 0;
        }
    }

    Bits in(Direction direction) const
    {
        const Bits one = 1;
        if (integral_)
            return x_;
        const bool negative = sign_ != 0;
        bool up = false; // away from zero
        switch (direction) {
        case Direction::toEven:
            up = above_ || (half_ && (integer_ & one) != 0);
            break;
        case Direction::down:
            up = negative && any_;
            break;
        case Direction::up:
            up = !negative && any_;
            break;
        case Direction::towardZero:
            break;
        case Direction::tiesAway:
            up = above_ || half_;
            break;
        }
        const Bits integer = integer_ + (up ? one : 0);
        if (integer == 0)
            return sign_;
        // Back to the format: integer <= 2^fractionWidth has its top bit at b.
        const int b = static_cast<int>(sizeof(unsigned long long) * 8) - 1 -
                      __builtin_clzll(static_cast<unsigned long long>(integer));
        const Bits fraction = (integer << (fractionWidth - b)) & ((one << fractionWidth) - 1);
        return sign_ | (static_cast<Bits>(bias + b) << fractionWidth) | fraction;
    }

private:
    Bits x_;
    Bits sign_;
    Bits integer_ = 0;
    bool integral_ = false;
    bool half_ = false;  // the fraction is exactly one half
    bool above_ = false; // more than one half
    bool any_ = false;   // not zero
};

template <class Float, class Bits> Bits roundToIntegral(Bits x, Direction direction)
{
    return Parts<Float, Bits>(x).in(direction);
}

inline std::uint32_t roundToIntegral(std::uint32_t x, Direction direction)
{
    return roundToIntegral<float>(x, direction);
}

inline std::uint64_t roundToIntegral(std::uint64_t x, Direction direction)
{
    return roundToIntegral<double>(x, direction);
}

template <class Bits> Bits roundToEven(Bits x)
{
    return roundToIntegral(x, Direction::toEven);
}

} // namespace RoundReference

#endif
