// SPDX-License-Identifier: BSL-1.0
// Which form a call picks: float for float, double for double and for every
// integral type, as the standard library's rule is; no form for long double,
// so that detection idioms see none. Built at every language level.

#include <Stdlib/Intrinsics>

#include <cstddef>
#include <type_traits>
#include <utility>

namespace {

namespace SI = Stdlib::Intrinsics;

// Pins down, mostly at compile time, which form a call to the Stdlib::Intrinsics functions
// selects. Aliases built from decltype and std::declval name the result type of a call without
// running it, and static_asserts compare those types, ask for noexcept and test whether a call is
// well formed, so a changed overload set stops the build. From C++20 on, concepts put the same
// questions and add fma. Only main does work at run time: it checks values for integral arguments
// and reports through its exit status.
template <class T> using SqrtResult = decltype(SI::sqrt(std::declval<T>()));
template <class T> using RoundResult = decltype(SI::round(std::declval<T>()));

// The other roundings take and give the types round does.
template <class T> constexpr bool roundingsAsRound()
{
    // The types are compared with RoundResult<T>, not with a named type, so this shows only that
    // they agree with round; the assertions on RoundResult below fix what that type is for float,
    // double and int.
    return std::is_same<decltype(SI::floor(std::declval<T>())), RoundResult<T>>::value &&
           std::is_same<decltype(SI::ceil(std::declval<T>())), RoundResult<T>>::value &&
           std::is_same<decltype(SI::trunc(std::declval<T>())), RoundResult<T>>::value &&
           std::is_same<decltype(SI::nearbyint(std::declval<T>())), RoundResult<T>>::value &&
           std::is_same<decltype(SI::rint(std::declval<T>())), RoundResult<T>>::value &&noexcept(
               SI::floor(std::declval<T>())) &&noexcept(SI::rint(std::declval<T>()));
}
static_assert(roundingsAsRound<float>() && roundingsAsRound<double>() && roundingsAsRound<int>() &&
                  roundingsAsRound<unsigned char>(),
              "floor, ceil, trunc, nearbyint and rint as round");

static_assert(std::is_same<SqrtResult<float>, float>::value, "sqrt(float) is float");
static_assert(std::is_same<RoundResult<float>, float>::value, "round(float) is float");
static_assert(std::is_same<SqrtResult<double>, double>::value, "sqrt(double) is double");
static_assert(std::is_same<RoundResult<double>, double>::value, "round(double) is double");

// A single return statement is all C++11 allows in a constexpr function, and a variable template
// would need C++14, hence this shape.
template <class T> constexpr bool integralGivesDouble()
{
    return std::is_same<SqrtResult<T>, double>::value &&
           std::is_same<RoundResult<T>, double>::value;
}
static_assert(integralGivesDouble<int>(), "int");
static_assert(integralGivesDouble<unsigned>(), "unsigned");
static_assert(integralGivesDouble<long>(), "long");
static_assert(integralGivesDouble<unsigned long long>(), "unsigned long long");
static_assert(integralGivesDouble<short>(), "short");
// char is a type distinct from both signed char and unsigned char, so passing for one says nothing
// about the others.
static_assert(integralGivesDouble<char>(), "char");
static_assert(integralGivesDouble<signed char>(), "signed char");
static_assert(integralGivesDouble<bool>(), "bool");
// declval yields a const lvalue here. A form that deduced a reference type and asked whether that
// is integral would drop out, so neither const nor the value category may change the choice.
static_assert(integralGivesDouble<const int &>(), "const int &");

// The operand of noexcept is not evaluated, so no root is taken. The integral call is asked
// separately because it may go through a form of its own.
static_assert(noexcept(SI::sqrt(1.0F)) &&noexcept(SI::sqrt(1.0)) &&noexcept(SI::sqrt(1)),
              "sqrt is noexcept");
static_assert(noexcept(SI::round(1.0F)) &&noexcept(SI::round(1.0)) &&noexcept(SI::round(1)),
              "round is noexcept");

// The array forms, beside the scalar ones: a buffer of float or of double.
template <class T>
using ArraySqrt = decltype(SI::sqrt(std::declval<const T *>(), std::declval<T *>(), std::size_t{}));
// The input pointer is to non-const here, unlike in ArraySqrt, so this also shows that a writable
// buffer is accepted as input.
template <class T>
using ArrayRound = decltype(SI::round(std::declval<T *>(), std::declval<T *>(), std::size_t{}));
static_assert(std::is_void<ArraySqrt<float>>::value && std::is_void<ArraySqrt<double>>::value,
              "array sqrt");
static_assert(std::is_void<ArrayRound<float>>::value && std::is_void<ArrayRound<double>>::value,
              "array round");
// The cast settles the element type, as a bare nullptr converts to a pointer of either type. The
// null pointers are never used, since nothing is evaluated.
static_assert(noexcept(SI::sqrt(static_cast<const float *>(nullptr), nullptr, 0)), "noexcept");
// A comma expression has the type of its last operand, so is_void below speaks for rint; the four
// calls before it have only to be well formed.
template <class T>
using ArrayRoundings =
    decltype(SI::floor(std::declval<const T *>(), std::declval<T *>(), std::size_t{}),
             SI::ceil(std::declval<const T *>(), std::declval<T *>(), std::size_t{}),
             SI::trunc(std::declval<const T *>(), std::declval<T *>(), std::size_t{}),
             SI::nearbyint(std::declval<const T *>(), std::declval<T *>(), std::size_t{}),
             SI::rint(std::declval<const T *>(), std::declval<T *>(), std::size_t{}));
static_assert(std::is_void<ArrayRoundings<float>>::value &&
                  std::is_void<ArrayRoundings<double>>::value,
              "the other roundings' array forms");

// The detection idiom: a call with a long double argument is not well formed.
template <class T, class = void> struct HasSqrt : std::false_type {
};
// When the call compiles, the second argument becomes void, matches the default and selects this
// specialisation. When it does not, as for long double, substitution fails quietly and the primary
// template answers false.
template <class T> struct HasSqrt<T, decltype(void(SI::sqrt(std::declval<T>())))> : std::true_type {
};
template <class T, class = void> struct HasRound : std::false_type {
};
template <class T>
struct HasRound<T, decltype(void(SI::round(std::declval<T>())))> : std::true_type {
};

// Without a positive case, a trait that answered false for everything would pass the two checks
// that follow.
static_assert(HasSqrt<double>::value && HasRound<float>::value, "the detection idiom works");
static_assert(!HasSqrt<long double>::value, "no sqrt(long double)");
static_assert(!HasRound<long double>::value, "no round(long double)");
// And for each of the other roundings. The macro's arguments are names.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define STDLIB_TEST_DETECTS(Trait, function)                                                       \
    template <class T, class = void> struct Trait : std::false_type {                              \
    };                                                                                             \
    template <class T>                                                                             \
    struct Trait<T, decltype(void(SI::function(std::declval<T>())))> : std::true_type {            \
    };                                                                                             \
    static_assert(Trait<double>::value && !Trait<long double>::value,                              \
                  "no " #function "(long double)");
// Each use defines a trait and asserts on it at once; the macro body ends with its own semicolon,
// so none follows here.
STDLIB_TEST_DETECTS(HasFloor, floor)
STDLIB_TEST_DETECTS(HasCeil, ceil)
STDLIB_TEST_DETECTS(HasTrunc, trunc)
STDLIB_TEST_DETECTS(HasNearbyint, nearbyint)
STDLIB_TEST_DETECTS(HasRint, rint)
#undef STDLIB_TEST_DETECTS
// NOLINTEND(bugprone-macro-parentheses)

#if __cplusplus >= 202002L
template <class T>
concept Sqrtable = requires(T x)
{
    // Only the validity of the call counts. Here x is an lvalue, whereas declval<T>() above gave
    // an rvalue.
    SI::sqrt(x);
};
template <class T>
concept Roundable = requires(T x)
{
    SI::round(x);
};
static_assert(Sqrtable<float> && Sqrtable<double> && Sqrtable<int>, "what a concept sees");
static_assert(Roundable<float> && Roundable<double> && Roundable<int>, "what a concept sees");
static_assert(!Sqrtable<long double> && !Roundable<long double>, "no long double for a concept");
struct Uncallable {};
// fma takes the same arguments with FMA3 or without (where a call stops at its
// static_assert): never a long double, a pointer or a class.
template <class A, class B = A, class C = A>
concept Fusable = requires(A a, B b, C c)
{
    // B and C default to A, so Fusable<float> asks about three floats, while Fusable<float, int,
    // double> mixes them.
    SI::fma(a, b, c);
};
template <class T>
concept FusableArray = requires(const T *in, T *out)
{
    SI::fma(in, in, in, out, std::size_t{1});
};
static_assert(Fusable<float> && Fusable<double> && Fusable<float, int, double>,
              "fma of float, double and integral arguments");
// In Fusable<float, long double> the third type falls back to float, so a single long double in
// the middle is enough for refusal.
static_assert(!Fusable<long double> && !Fusable<float, long double> && !Fusable<const char *> &&
                  !Fusable<Uncallable>,
              "no fma of a long double, a pointer or a class");
// int is refused here though it is accepted as a scalar: an int converts to double, but a pointer
// to int does not convert to a pointer to double.
static_assert(FusableArray<float> && FusableArray<double> && !FusableArray<int> &&
                  !FusableArray<long double>,
              "fma's array forms of float and double only");
#endif

} // namespace

// Integral arguments give exactly the double form's results.
int main()
{
    // volatile makes each value be read at run time, so the compiler can't fold the calls into
    // constants.
    volatile int four = 4;
    volatile unsigned two = 2;
    // The value 9007199254740993 lies halfway between two doubles and becomes 9007199254740992
    // when rounding to nearest even.
    volatile long long big = (1LL << 53) + 1; // not a double: converts as the standard library does
    volatile char nine = 9;
    volatile bool yes = true;
    // The roots of 4, 9 and 1 are exact, so == is fair. The root of 2 is not, so it is compared
    // with the double form's result, which a detour through float would miss.
    const bool ok = SI::sqrt(four) == 2.0 && SI::sqrt(two) == SI::sqrt(2.0) &&
                    SI::sqrt(nine) == 3.0 && SI::sqrt(yes) == 1.0 &&
                    SI::round(big) == static_cast<double>(big) && SI::round(four) == 4.0 &&
                    SI::floor(big) == static_cast<double>(big) && SI::ceil(nine) == 9.0 &&
                    SI::trunc(two) == 2.0 && SI::nearbyint(yes) == 1.0 && SI::rint(four) == 4.0;
    return ok ? 0 : 1;
}
