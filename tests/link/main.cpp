// SPDX-License-Identifier: BSL-1.0
// Two translation units that both include the header link into one program,
// and both give the same results, in float and in double.
#include <Stdlib/Intrinsics>

#include <cstdio>

// The build asks for STDLIB_TEST_CXX; this is the level the compiler was given.
// C++23 and 26 are above the last published value, as drafts are.
#if STDLIB_TEST_CXX == 11
static_assert(__cplusplus == 201103L, "not C++11");
#elif STDLIB_TEST_CXX == 14
static_assert(__cplusplus == 201402L, "not C++14");
#elif STDLIB_TEST_CXX == 17
static_assert(__cplusplus == 201703L, "not C++17");
#elif STDLIB_TEST_CXX == 20
static_assert(__cplusplus == 202002L, "not C++20");
#elif STDLIB_TEST_CXX == 23
static_assert(__cplusplus > 202002L && __cplusplus <= 202302L, "not C++23");
#elif STDLIB_TEST_CXX == 26
static_assert(__cplusplus > 202302L, "not C++26");
#else
#error "build with STDLIB_TEST_CXX, the language level asked for"
#endif

float otherSqrt(float x);
float otherRound(float x);
float otherFloor(float x);
double otherSqrt(double x);
double otherRound(double x);
double otherRint(double x);

int main()
{
    volatile float input = 6.25F;
    const float x = input;
    const auto d = static_cast<double>(x);
    if (Stdlib::Intrinsics::sqrt(x) != 2.5F || otherSqrt(x) != 2.5F ||
        Stdlib::Intrinsics::round(x) != 6.0F || otherRound(x) != 6.0F ||
        Stdlib::Intrinsics::sqrt(d) != 2.5 || otherSqrt(d) != 2.5 ||
        Stdlib::Intrinsics::round(d) != 6.0 || otherRound(d) != 6.0 ||
        Stdlib::Intrinsics::floor(x) != 6.0F || otherFloor(x) != 6.0F ||
        Stdlib::Intrinsics::rint(d) != 6.0 || otherRint(d) != 6.0) {
        std::puts("the two translation units disagree");
        return 1;
    }
    return 0;
}
