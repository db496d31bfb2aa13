// SPDX-License-Identifier: BSL-1.0
// FmaReferenceCheck's random triples, the same on every target, with nothing
// of the standard library but <cstdint> (tests/msvc computes their digests too).

#ifndef STDLIB_TESTS_FMA_TRIPLES_H
#define STDLIB_TESTS_FMA_TRIPLES_H

#include <cstdint>

namespace FmaTriples {

// The same triples on every target: SplitMix64, which needs nothing of the
// standard library's distributions.
class Random {
public:
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15U);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
        return z ^ (z >> 31);
    }
    std::uint64_t below(std::uint64_t n) { return next() % n; }

private:
    std::uint64_t state_ = 0x5EED;
};

template <class T> struct Format;
template <> struct Format<float> {
    using Bits = std::uint32_t;
    static constexpr int digits = 24;
    static constexpr int exponentBits = 8;
    static constexpr const char *name = "float";
};
template <> struct Format<double> {
    using Bits = std::uint64_t;
    static constexpr int digits = 53;
    static constexpr int exponentBits = 11;
    static constexpr const char *name = "double";
};

template <class T> typename Format<T>::Bits make(bool negative, int biased, std::uint64_t fraction)
{
    using Bits = typename Format<T>::Bits;
    constexpr int f = Format<T>::digits - 1;
    return static_cast<Bits>((Bits{negative} << (8 * sizeof(Bits) - 1)) |
                             (static_cast<Bits>(biased) << f) |
                             (static_cast<Bits>(fraction) & ((Bits{1} << f) - 1)));
}

template <class T> int biasedOf(typename Format<T>::Bits b)
{
    return static_cast<int>((b >> (Format<T>::digits - 1)) & ((1U << Format<T>::exponentBits) - 1));
}

// An operand at any exponent: mostly finite, some zeros, infinities and
// subnormals, and fractions with their low bits cleared, whose exact products
// are short (ties, exact results and exact cancellations).
template <class T> typename Format<T>::Bits operand(Random &r)
{
    const int maxBiased = (1 << Format<T>::exponentBits) - 1;
    const std::uint64_t kind = r.below(64);
    std::uint64_t fraction = r.next();
    if (kind < 8)
        fraction &= ~std::uint64_t{0} << (Format<T>::digits / 2 + r.below(Format<T>::digits / 2));
    const bool negative = (r.next() & 1) != 0;
    if (kind == 8)
        return make<T>(negative, 0, 0); // zero
    if (kind == 9)
        return make<T>(negative, maxBiased, 0); // infinity
    if (kind < 14)
        return make<T>(negative, 0, fraction); // subnormal
    return make<T>(negative, 1 + static_cast<int>(r.below(maxBiased - 1)), fraction);
}

// A triple: a and b at any exponents; c at any exponent, or near the exact
// product, or its negative rounded to nearest (fma then gives the product's
// rounding error), or the negative of a product that is exact.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a, b and c as fma's
template <class T> void triple(Random &r, T &a, T &b, T &c)
{
    using Bits = typename Format<T>::Bits;
    const int maxBiased = (1 << Format<T>::exponentBits) - 1;
    const int bias = maxBiased / 2;
    Bits ba = operand<T>(r);
    Bits bb = operand<T>(r);
    Bits bc = operand<T>(r);
    const std::uint64_t kind = r.below(8);
    if (kind < 4) { // a and b near one, so that their product is in range
        ba = make<T>(ba >> (8 * sizeof(Bits) - 1), bias - 30 + static_cast<int>(r.below(60)), ba);
        bb = make<T>(bb >> (8 * sizeof(Bits) - 1), bias - 30 + static_cast<int>(r.below(60)), bb);
    }
    a = __builtin_bit_cast(T, ba);
    b = __builtin_bit_cast(T, bb);
    const int product = biasedOf<T>(ba) + biasedOf<T>(bb) - bias;
    const int near =
        product - 2 * Format<T>::digits - 4 + static_cast<int>(r.below(4 * Format<T>::digits + 8));
    if (kind < 3 && near > 0 && near < maxBiased)
        bc = make<T>(bc >> (8 * sizeof(Bits) - 1), near, bc);
    c = __builtin_bit_cast(T, bc);
    if (kind == 3) { // called to nearest
        volatile T x = a;
        volatile T y = b;
        c = -(x * y);
    }
}

} // namespace FmaTriples

#endif
