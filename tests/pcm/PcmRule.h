// SPDX-License-Identifier: BSL-1.0
// The PCM rule written from its definition, for the tests: toPcmN(x) is the
// integer nearest to x * 2^(N-1) in the current rounding mode (nearbyint on
// the exact product), saturated to [-2^(N-1), 2^(N-1) - 1], 0 for a NaN;
// fromPcmN(v) is v * 2^-(N-1), exact in double, narrowed once in the current
// mode. The NaN is found on the bits, which no build option can fold.

#ifndef STDLIB_TESTS_PCM_RULE_H
#define STDLIB_TESTS_PCM_RULE_H

#include "../FloatBits.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace PcmRule {

// The specials, each sign made on its bits through a volatile, and never
// negated: clang under -ffast-math rejects their literals and
// std::numeric_limits' of them, and takes an infinity or a NaN it can see, or
// one that an operation gives, for any value.
template <class F> struct Specials;
template <> struct Specials<float> {
    static float make(std::uint32_t bits, bool negative)
    {
        const volatile std::uint32_t b = bits | (negative ? 0x80000000U : 0U);
        return FloatBits::fromBits(static_cast<std::uint32_t>(b));
    }
    static float infinity(bool negative = false) { return make(0x7F800000U, negative); }
    static float quietNan(bool negative = false) { return make(0x7FC00000U, negative); }
    static float signallingNan() { return make(0x7FA00000U, false); }
};
template <> struct Specials<double> {
    static double make(std::uint64_t bits, bool negative)
    {
        const volatile std::uint64_t b = bits | (negative ? 0x8000000000000000U : 0U);
        return FloatBits::fromBits(static_cast<std::uint64_t>(b));
    }
    static double infinity(bool negative = false) { return make(0x7FF0000000000000U, negative); }
    static double quietNan(bool negative = false) { return make(0x7FF8000000000000U, negative); }
    static double signallingNan() { return make(0x7FF4000000000000U, false); }
};

inline bool isInfinity(float x)
{
    return (FloatBits::bitsOf(x) & 0x7FFFFFFFU) == 0x7F800000U;
}
inline bool isInfinity(double x)
{
    return (FloatBits::bitsOf(x) & 0x7FFFFFFFFFFFFFFFU) == 0x7FF0000000000000U;
}
inline bool isNegative(float x)
{
    return (FloatBits::bitsOf(x) >> 31) != 0;
}
inline bool isNegative(double x)
{
    return (FloatBits::bitsOf(x) >> 63) != 0;
}

template <int bits, class F> std::int32_t toPcm(F x)
{
    const double scale = std::ldexp(1.0, bits - 1);
    if (FloatBits::isNan(FloatBits::bitsOf(x)))
        return 0;
    if (isInfinity(x)) // on the bits: -ffast-math may take an infinity for any value
        return static_cast<std::int32_t>(isNegative(x) ? -scale : scale - 1);
    const double y = static_cast<double>(x) * scale; // exact, or an infinity
    if (y >= scale - 1) // every rounding of it is at least the largest sample
        return static_cast<std::int32_t>(scale - 1);
    if (y <= -scale)
        return static_cast<std::int32_t>(-scale);
    return static_cast<std::int32_t>(std::nearbyint(y));
}

template <int bits, class F> F fromPcm(std::int32_t v)
{
    return static_cast<F>(std::ldexp(static_cast<double>(v), 1 - bits));
}

// A sample's bytes in memory, and back: 16 and 32 bits in the host's order
// (little-endian on every target here), 24 bits as three bytes, little-endian.
template <int bits> struct Sample;
template <> struct Sample<16> {
    using Unit = std::int16_t;
    static constexpr std::size_t units = 1;
    static std::int32_t get(const Unit *p) { return *p; }
};
template <> struct Sample<24> {
    using Unit = unsigned char;
    static constexpr std::size_t units = 3;
    static std::int32_t get(const Unit *p)
    {
        const std::int32_t u = p[0] | p[1] << 8 | p[2] << 16;
        return u >= 0x800000 ? u - 0x1000000 : u;
    }
    static void put(Unit *p, std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        p[0] = static_cast<unsigned char>(u);
        p[1] = static_cast<unsigned char>(u >> 8);
        p[2] = static_cast<unsigned char>(u >> 16);
    }
};
template <> struct Sample<32> {
    using Unit = std::int32_t;
    static constexpr std::size_t units = 1;
    static std::int32_t get(const Unit *p) { return *p; }
};

} // namespace PcmRule

#endif
