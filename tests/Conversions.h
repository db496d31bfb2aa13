// SPDX-License-Identifier: BSL-1.0
// The four conversions to an integer as the tests take them, and their
// reference computed on the integer bits: the rounding to an integral value in
// the conversion's direction, then its exact value where the integer's width
// holds it, or else the target's invalid result with FE_INVALID.

#ifndef STDLIB_TESTS_CONVERSIONS_H
#define STDLIB_TESTS_CONVERSIONS_H

#include "FloatBits.h"
#include "RoundReference.h"

#include <Stdlib/Intrinsics>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <type_traits>

namespace Conversions {

using RoundReference::Direction;

// What a conversion gives: its integer as 64 bits (a 32-bit long sign-extended)
// and whether it raises FE_INVALID and FE_INEXACT.
struct Result {
    std::int64_t value;
    bool invalid;
    bool inexact;

    bool operator==(const Result &o) const
    {
        return value == o.value && invalid == o.invalid && inexact == o.inexact;
    }
};

inline void PrintTo(const Result &r, std::ostream *os)
{
    *os << r.value << (r.invalid ? " FE_INVALID" : "") << (r.inexact ? " FE_INEXACT" : "");
}

// Whether lround raises FE_INEXACT where its argument is not integral: FCVTAS
// does, the x86-64 sequence does not (as glibc's integer code on each).
#if defined(__aarch64__)
constexpr bool lroundRaisesInexact = true;
#else
constexpr bool lroundRaisesInexact = false;
#endif

// The target's result of an invalid conversion to `width` bits: x86-64's most
// negative value, AArch64's saturation (0 for a NaN).
inline std::int64_t invalidValue(bool nan, bool negative, int width)
{
    const std::int64_t lowest = width == 64 ? std::numeric_limits<std::int64_t>::min()
                                            : std::numeric_limits<std::int32_t>::min();
#if defined(__aarch64__)
    return nan ? 0 : negative ? lowest : -(lowest + 1);
#else
    static_cast<void>(nan);
    static_cast<void>(negative);
    return lowest;
#endif
}

// The conversion of the bits x, whose rounding to an integral value in the
// conversion's direction is `integral`, to a signed integer of `width` bits;
// inexactRaised says whether an in-range non-integral argument raises
// FE_INEXACT.
template <class Float, class Bits>
Result fromIntegral(Bits x, Bits integral, int width, bool inexactRaised)
{
    constexpr int fraction = std::numeric_limits<Float>::digits - 1;
    constexpr int bias = std::numeric_limits<Float>::max_exponent - 1;
    constexpr Bits one = 1;
    const bool negative = (x >> (sizeof(Bits) * 8 - 1)) != 0;
    if (FloatBits::isNan(x))
        return {invalidValue(true, negative, width), true, false};
    const Bits magnitude = integral & ~(one << (sizeof(Bits) * 8 - 1));
    const int exponent = static_cast<int>(magnitude >> fraction);
    // |integral| = significand * 2^shift; an infinity has exponent 2 * bias + 1.
    const int shift = exponent - bias - fraction;
    bool inRange = magnitude == 0 || exponent - bias < width - 1 ||
                   (negative && magnitude == (static_cast<Bits>(bias + width - 1) << fraction));
    std::uint64_t value = 0;
    if (magnitude != 0 && inRange) {
        const std::uint64_t significand = (magnitude & ((one << fraction) - 1)) | (one << fraction);
        value = shift >= 0 ? significand << shift : significand >> -shift;
    }
    if (!inRange)
        return {invalidValue(false, negative, width), true, false};
    const std::int64_t signedValue =
        negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
    return {signedValue, false, inexactRaised && integral != x};
}

// The conversion of the bits x in `direction`.
template <class Float, class Bits>
Result convert(Bits x, Direction direction, int width, bool inexactRaised)
{
    return fromIntegral<Float>(x, RoundReference::roundToIntegral<Float>(x, direction), width,
                               inexactRaised);
}

// One of the four, by the module's function and the C library's.
template <class T> struct Conversion {
    const char *name;
    int width;        // of its result: long's or long long's
    bool followsMode; // lrint, llrint: the current mode; lround, llround: ties away
    std::int64_t (*ours)(T);
    std::int64_t (*constant)(T); // the constant algorithm, at run time
    std::int64_t (*libm)(T);     // none where the C library is not the reference

    [[nodiscard]] Direction in(int mode) const
    {
        return followsMode ? RoundReference::directionOf(mode) : Direction::tiesAway;
    }
    [[nodiscard]] bool raisesInexact() const { return followsMode || lroundRaisesInexact; }

    // The reference result of the bits x in a mode.
    template <class Bits> [[nodiscard]] Result reference(Bits x, int mode) const
    {
        return convert<T>(x, in(mode), width, raisesInexact());
    }
};

constexpr int longWidth = std::numeric_limits<long>::digits + 1;

// MinGW-w64's lround family depends on the mode and is wrong near one half:
// on Windows the tests have no C library reference for it.
#if defined(_WIN32)
constexpr bool libmLround = false;
#else
constexpr bool libmLround = true;
#endif

// Calls f(ours, constant) with the index-th conversion as function objects, so
// that a loop over every input inlines them; the order is that of all().
template <class T, class F> void withForms(std::size_t index, F f)
{
    namespace SI = Stdlib::Intrinsics;
    using R = SI::detail::Rounding;
    switch (index) {
    case 0:
        return f(
            [](T x) -> std::int64_t { return SI::lrint(x); },
            [](T x) -> std::int64_t { return SI::detail::constantConversion<R::toEven, long>(x); });
    case 1:
        return f([](T x) -> std::int64_t { return SI::llrint(x); },
                 [](T x) -> std::int64_t {
                     return SI::detail::constantConversion<R::toEven, long long>(x);
                 });
    case 2:
        return f([](T x) -> std::int64_t { return SI::lround(x); },
                 [](T x) -> std::int64_t {
                     return SI::detail::constantConversion<R::tiesAway, long>(x);
                 });
    default:
        return f([](T x) -> std::int64_t { return SI::llround(x); },
                 [](T x) -> std::int64_t {
                     return SI::detail::constantConversion<R::tiesAway, long long>(x);
                 });
    }
}

constexpr std::size_t count = 4;

namespace detail {
// The C library's own functions, through a pointer so that the compiler cannot
// put its own inline code in their place.
template <class P> P opaque(P p)
{
    const volatile P kept = p;
    return kept;
}
template <class T> struct Libm;
template <> struct Libm<float> {
    static std::int64_t lrint(float x) { return opaque(::lrintf)(x); }
    static std::int64_t llrint(float x) { return opaque(::llrintf)(x); }
    static std::int64_t lround(float x) { return opaque(::lroundf)(x); }
    static std::int64_t llround(float x) { return opaque(::llroundf)(x); }
};
template <> struct Libm<double> {
    static std::int64_t lrint(double x) { return opaque<long (*)(double)>(::lrint)(x); }
    static std::int64_t llrint(double x) { return opaque<long long (*)(double)>(::llrint)(x); }
    static std::int64_t lround(double x) { return opaque<long (*)(double)>(::lround)(x); }
    static std::int64_t llround(double x) { return opaque<long long (*)(double)>(::llround)(x); }
};
} // namespace detail

template <class T> Conversion<T> at(std::size_t index)
{
    using C = detail::Libm<T>;
    struct About {
        const char *name;
        int width;
        bool followsMode;
        std::int64_t (*libm)(T);
    };
    const About about[count] = {
        {"lrint", longWidth, true, C::lrint},
        {"llrint", 64, true, C::llrint},
        {"lround", longWidth, false, libmLround ? C::lround : nullptr},
        {"llround", 64, false, libmLround ? C::llround : nullptr},
    };
    Conversion<T> c{};
    withForms<T>(index, [&](auto ours, auto constant) {
        c = {about[index].name, about[index].width, about[index].followsMode, ours,
             constant,          about[index].libm};
    });
    return c;
}

} // namespace Conversions

#endif
