// SPDX-License-Identifier: BSL-1.0
// The conversions to half and bfloat16 written from IEEE 754's definition, in
// another way than the library's: the argument scaled by a power of two (exact
// in double) so that the units are the narrow format's last place, rounded by
// the C library's nearbyint in the current mode, and scaled back; the flags
// from that arithmetic's own facts. Both tininess rules, so that each target
// is checked by its own.

#ifndef STDLIB_TESTS_HALF_RULE_H
#define STDLIB_TESTS_HALF_RULE_H

#include "../FloatBits.h"

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace HalfRule {

struct Narrow {
    int digits; // with the leading bit
    int minExponent, maxExponent;
    int fraction() const { return digits - 1; }
    int bias() const { return maxExponent; }
};
constexpr Narrow half{11, -14, 15};
constexpr Narrow bfloat16{8, -126, 127};

#if defined(__x86_64__)
constexpr bool afterRounding = true;
#else
constexpr bool afterRounding = false;
#endif

struct Result {
    std::uint16_t bits;
    int flags;
};

// x's bits, its width and fraction, as one type.
inline std::uint64_t wideBits(float x)
{
    return FloatBits::bitsOf(x);
}
inline std::uint64_t wideBits(double x)
{
    return FloatBits::bitsOf(x);
}

// The result of narrowing x in the current mode, and the flags it raises.
template <class Float> Result narrow(Float x, const Narrow &n)
{
    const int width = static_cast<int>(sizeof(Float)) * 8;
    const int fraction = sizeof(Float) == 4 ? 23 : 52;
    const std::uint64_t b = wideBits(x);
    const auto sign = static_cast<std::uint16_t>((b >> (width - 1)) << 15);
    const auto infinity = static_cast<std::uint16_t>((2 * n.bias() + 1) << n.fraction());
    const std::uint64_t magnitude = b & ~(std::uint64_t{1} << (width - 1));
    const std::uint64_t wideInfinity = ((std::uint64_t{1} << (width - 1 - fraction)) - 1)
                                       << fraction;
    if (magnitude > wideInfinity) {
        const std::uint64_t quiet = std::uint64_t{1} << (fraction - 1);
        const auto payload = static_cast<std::uint16_t>((b >> (fraction - n.fraction())) &
                                                        ((1U << n.fraction()) - 1));
        return {static_cast<std::uint16_t>(sign | infinity | (1U << (n.fraction() - 1)) | payload),
                (b & quiet) != 0 ? 0 : FE_INVALID};
    }
    if (magnitude == wideInfinity)
        return {static_cast<std::uint16_t>(sign | infinity), 0};
    const double v = std::fabs(static_cast<double>(x));
    if (v == 0)
        return {sign, 0};
    const int mode = std::fegetround();
    const bool negative = sign != 0;
    // Rounded at the units of 2^e: the magnitude, in the mode, by the sign.
    const auto roundAt = [&](int e) {
        const double m = std::ldexp(v, -e);
        const double q = std::nearbyint(negative ? -m : m);
        return std::fabs(q);
    };
    const int e = std::ilogb(v);
    const int unit = (e > n.minExponent ? e : n.minExponent) - n.fraction();
    const double q = roundAt(unit);
    const bool inexact = q != std::ldexp(v, -unit);
    const double r = std::ldexp(q, unit);
    const bool towardInfinity = mode == FE_TONEAREST || (mode == FE_UPWARD && !negative) ||
                                (mode == FE_DOWNWARD && negative);
    if (r >= std::ldexp(1.0, n.maxExponent + 1))
        return {static_cast<std::uint16_t>(sign | (towardInfinity ? infinity : infinity - 1)),
                FE_OVERFLOW | FE_INEXACT};
    std::uint16_t bits;
    if (r < std::ldexp(1.0, n.minExponent)) {
        bits = static_cast<std::uint16_t>(
            q); // a subnormal's significand; 2^fraction: the minimum normal
    } else {
        const int er = std::ilogb(r);
        const double f = std::ldexp(r, -er) - 1; // exact: r has digits bits
        bits = static_cast<std::uint16_t>(((er + n.bias()) << n.fraction()) |
                                          static_cast<int>(std::ldexp(f, n.fraction())));
    }
    // Tiny: the rounding with an unbounded exponent below the minimum normal
    // (after rounding), or the argument itself (before).
    const double minNormal = std::ldexp(1.0, n.minExponent);
    const bool tiny = afterRounding
                          ? std::ldexp(roundAt(e - n.fraction()), e - n.fraction()) < minNormal
                          : v < minNormal;
    int flags = inexact ? FE_INEXACT : 0;
    if (tiny && inexact)
        flags |= FE_UNDERFLOW;
    return {static_cast<std::uint16_t>(sign | bits), flags};
}

// The float of a half or bfloat16, exact; a signalling NaN quiet, with
// FE_INVALID.
inline Result widenFlags(std::uint16_t h, const Narrow &n)
{
    const unsigned exponent = (h >> n.fraction()) & ((1U << (15 - n.fraction())) - 1);
    const unsigned all = (1U << (15 - n.fraction())) - 1;
    const bool nan = exponent == all && (h & ((1U << n.fraction()) - 1)) != 0;
    return {h, nan && (h & (1U << (n.fraction() - 1))) == 0 ? FE_INVALID : 0};
}
inline float widen(std::uint16_t h, const Narrow &n)
{
    const unsigned all = (1U << (15 - n.fraction())) - 1;
    const unsigned exponent = (h >> n.fraction()) & all;
    const unsigned fractionBits = h & ((1U << n.fraction()) - 1);
    const auto sign = static_cast<std::uint32_t>(h & 0x8000U) << 16;
    if (exponent == all)
        return FloatBits::fromBits(sign | 0x7F800000U | (fractionBits << (23 - n.fraction())) |
                                   (fractionBits != 0 ? 0x400000U : 0U));
    const double m = exponent == 0 ? fractionBits : fractionBits + std::ldexp(1.0, n.fraction());
    const int e = (exponent == 0 ? 1 : static_cast<int>(exponent)) - n.bias() - n.fraction();
    return FloatBits::fromBits(sign | FloatBits::bitsOf(static_cast<float>(std::ldexp(m, e))));
}

} // namespace HalfRule

#endif
