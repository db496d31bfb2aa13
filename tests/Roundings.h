// SPDX-License-Identifier: BSL-1.0
// The six roundings as the tests take them: each function of ours (scalar and
// array form), the C library's function of the same rounding, the direction it
// rounds in for a rounding mode, and whether it may raise FE_INEXACT.

#ifndef STDLIB_TESTS_ROUNDINGS_H
#define STDLIB_TESTS_ROUNDINGS_H

#include "RoundReference.h"

#include <Stdlib/Intrinsics>

#include <cmath>
#include <cstddef>
#include <ostream>
#include <vector>

namespace Roundings {

using RoundReference::Direction;

template <class T> struct Rounding {
    const char *name;
    T (*ours)(T);
    void (*array)(const T *, T *, std::size_t);
    T (*libm)(T);        // none where the C library lacks it
    T (*constant)(T);    // the constant algorithm, at run time (to nearest)
    bool followsMode;    // nearbyint, rint: the mode's direction
    Direction direction; // the others: this one in every mode
    bool raisesInexact;  // rint: FE_INEXACT where the result differs from x

    Direction in(int mode) const
    {
        return followsMode ? RoundReference::directionOf(mode) : direction;
    }
};

template <class T> void PrintTo(const Rounding<T> &r, std::ostream *os)
{
    *os << r.name;
}

namespace detail {
// The C library's own functions, called through a pointer so that the compiler
// cannot put its own inline instruction in their place.
#if defined(_WIN32) // MinGW's C library has no roundeven
constexpr float (*roundevenFloat)(float) = nullptr;
constexpr double (*roundevenDouble)(double) = nullptr;
#else
constexpr float (*roundevenFloat)(float) = ::roundevenf;
constexpr double (*roundevenDouble)(double) = ::roundeven;
#endif

template <class T> struct Libm;
template <> struct Libm<float> {
    static constexpr float (*roundeven)(float) = roundevenFloat;
    static constexpr float (*floor)(float) = ::floorf;
    static constexpr float (*ceil)(float) = ::ceilf;
    static constexpr float (*trunc)(float) = ::truncf;
    static constexpr float (*nearbyint)(float) = ::nearbyintf;
    static constexpr float (*rint)(float) = ::rintf;
};
template <> struct Libm<double> {
    static constexpr double (*roundeven)(double) = roundevenDouble;
    static constexpr double (*floor)(double) = ::floor;
    static constexpr double (*ceil)(double) = ::ceil;
    static constexpr double (*trunc)(double) = ::trunc;
    static constexpr double (*nearbyint)(double) = ::nearbyint;
    static constexpr double (*rint)(double) = ::rint;
};
} // namespace detail

// Calls f(ours, constant, array) with the index-th rounding of all() as
// function objects: its scalar form, its constant algorithm and its array form,
// so that a loop over every input inlines them (a call through a pointer costs
// more than they do).
template <class T, class F> void withForms(std::size_t index, F f)
{
    namespace SI = Stdlib::Intrinsics;
    using R = SI::detail::Rounding;
    switch (index) {
    case 0:
        return f([](T x) { return SI::round(x); },
                 [](T x) { return SI::detail::constantRounding<R::toEven>(x); },
                 [](const T *in, T *out, std::size_t n) { SI::round(in, out, n); });
    case 1:
        return f([](T x) { return SI::floor(x); },
                 [](T x) { return SI::detail::constantRounding<R::down>(x); },
                 [](const T *in, T *out, std::size_t n) { SI::floor(in, out, n); });
    case 2:
        return f([](T x) { return SI::ceil(x); },
                 [](T x) { return SI::detail::constantRounding<R::up>(x); },
                 [](const T *in, T *out, std::size_t n) { SI::ceil(in, out, n); });
    case 3:
        return f([](T x) { return SI::trunc(x); },
                 [](T x) { return SI::detail::constantRounding<R::towardZero>(x); },
                 [](const T *in, T *out, std::size_t n) { SI::trunc(in, out, n); });
    case 4:
        return f([](T x) { return SI::nearbyint(x); },
                 [](T x) { return SI::detail::constantRounding<R::current>(x); },
                 [](const T *in, T *out, std::size_t n) { SI::nearbyint(in, out, n); });
    default:
        return f([](T x) { return SI::rint(x); },
                 [](T x) { return SI::detail::constantRounding<R::currentInexact>(x); },
                 [](const T *in, T *out, std::size_t n) { SI::rint(in, out, n); });
    }
}

constexpr std::size_t count = 6;

// Each rounding's entry: what the tests know of it, and its forms from
// withForms, as pointers.
template <class T> std::vector<Rounding<T>> all()
{
    using C = detail::Libm<T>;
    struct About {
        const char *name;
        T (*libm)(T);
        bool followsMode;
        Direction direction;
        bool raisesInexact;
    };
    const About about[] = {
        {"round", C::roundeven, false, Direction::toEven, false},
        {"floor", C::floor, false, Direction::down, false},
        {"ceil", C::ceil, false, Direction::up, false},
        {"trunc", C::trunc, false, Direction::towardZero, false},
        {"nearbyint", C::nearbyint, true, Direction::toEven, false},
        {"rint", C::rint, true, Direction::toEven, true},
    };
    static_assert(sizeof about / sizeof about[0] == count, "one entry for each of withForms");
    std::vector<Rounding<T>> entries;
    for (std::size_t i = 0; i < sizeof about / sizeof about[0]; ++i) {
        const About &a = about[i];
        withForms<T>(i, [&](auto ours, auto constant, auto array) {
            entries.push_back({a.name, ours, array, a.libm, constant, a.followsMode, a.direction,
                               a.raisesInexact});
        });
    }
    return entries;
}

} // namespace Roundings

#endif
