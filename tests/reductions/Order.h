// SPDX-License-Identifier: BSL-1.0
// sum's and dot's order in plain scalar code, as docs/reference.md states it:
// W lanes, element i into lane i mod W in index order (the first element
// starting the lane, a product rounded once for dot, each later one added or
// fused in), then lane j + lane j + h for h = W/2 down to 1, an empty lane
// leaving its partner as it is; +0 for no element. Every step goes through a
// volatile, so that no option of the build (-ffast-math, -ffp-contract) can
// join two; dot's steps are the module's scalar fma, which its own tests prove
// against MPFR (the C library's is wrong on MinGW-w64).
#ifndef STDLIB_TESTS_REDUCTIONS_ORDER_H
#define STDLIB_TESTS_REDUCTIONS_ORDER_H

#include <cstddef>

namespace Order {

template <class F> constexpr std::size_t lanes = 256 / sizeof(F);

template <class F> struct Lanes {
    F value[lanes<F>] = {};
    bool used[lanes<F>] = {};

    F pairwise()
    {
        for (std::size_t h = lanes<F> / 2; h >= 1; h /= 2)
            for (std::size_t j = 0; j < h; ++j)
                if (used[j + h]) {
                    const volatile F s = value[j] + value[j + h];
                    value[j] = s;
                    used[j] = true;
                }
        return used[0] ? value[0] : F(0);
    }
};

template <class F> F sum(const F *in, std::size_t count)
{
    Lanes<F> l;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = i % lanes<F>;
        const volatile F s = l.used[k] ? l.value[k] + in[i] : in[i];
        l.value[k] = s;
        l.used[k] = true;
    }
    return l.pairwise();
}

// Fma: the scalar fma used for dot's steps.
template <class F, class Fma> F dot(const F *a, const F *b, std::size_t count, Fma fma)
{
    Lanes<F> l;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = i % lanes<F>;
        const volatile F p = l.used[k] ? fma(a[i], b[i], l.value[k]) : a[i] * b[i];
        l.value[k] = p;
        l.used[k] = true;
    }
    return l.pairwise();
}

} // namespace Order

#endif
