// SPDX-License-Identifier: BSL-1.0
// The limit of a debug build on AArch64: an always-inlined function whose body
// is the bare instruction, one inlined level, whose argument -O0 stores and
// reloads once. Keyed as on x86-64 by the ROUNDSS immediate of each rounding:
// 8 FRINTN, 9 FRINTM, 10 FRINTP, 11 FRINTZ, 12 FRINTI, 4 FRINTX.

#ifndef STDLIB_TESTS_ONE_LEVEL_H
#define STDLIB_TESTS_ONE_LEVEL_H

namespace {

// Gives each operation as a function template or overload around inline assembly, forced inline so
// that no call remains even at -O0. The roundings are picked at compile time by the immediate and
// by the argument's type, the conversions by the Integer asked for. The primary templates have no
// body, so only the immediates specialised below can be used.
template <int immediate> float oneLevelRounding(float x);
template <int immediate> double oneLevelRounding(double x);

// The instruction must be a string literal, since it is joined to the operand text. The operand is
// read and written in place; %s0 names the register's 32-bit view and %d0 its 64-bit view.
#define STDLIB_TEST_ONE_LEVEL(immediate, instruction)                                              \
    template <>                                                                                    \
    __attribute__((__always_inline__)) inline float oneLevelRounding<immediate>(float x)           \
    {                                                                                              \
        __asm__(instruction " %s0, %s0" : "+w"(x));                                                \
        return x;                                                                                  \
    }                                                                                              \
    template <>                                                                                    \
    __attribute__((__always_inline__)) inline double oneLevelRounding<immediate>(double x)         \
    {                                                                                              \
        __asm__(instruction " %d0, %d0" : "+w"(x));                                                \
        return x;                                                                                  \
    }
// For -2.5 the first four give -2, -3, -2 and -2; the last two follow the current rounding mode.
STDLIB_TEST_ONE_LEVEL(8, "frintn")
STDLIB_TEST_ONE_LEVEL(9, "frintm")
STDLIB_TEST_ONE_LEVEL(10, "frintp")
STDLIB_TEST_ONE_LEVEL(11, "frintz")
STDLIB_TEST_ONE_LEVEL(12, "frinti")
STDLIB_TEST_ONE_LEVEL(4, "frintx")
#undef STDLIB_TEST_ONE_LEVEL

__attribute__((__always_inline__)) inline float oneLevelSqrt(float x)
{
    __asm__("fsqrt %s0, %s0" : "+w"(x));
    return x;
}
__attribute__((__always_inline__)) inline double oneLevelSqrt(double x)
{
    __asm__("fsqrt %d0, %d0" : "+w"(x));
    return x;
}

// FRINTX then FCVTZS, and FCVTAS, to a 64-bit register.
template <class Integer> __attribute__((__always_inline__)) inline Integer oneLevelLrint(float x)
{
    Integer r;
    // FCVTZS truncates, so FRINTX must round first: to nearest, 3.5 becomes 4, where truncation
    // alone would give 3. It overwrites x, hence the read-write constraint.
    __asm__("frintx %s1, %s1\n\tfcvtzs %x0, %s1" : "=r"(r), "+w"(x));
    return r;
}
template <class Integer> __attribute__((__always_inline__)) inline Integer oneLevelLrint(double x)
{
    Integer r;
    __asm__("frintx %d1, %d1\n\tfcvtzs %x0, %d1" : "=r"(r), "+w"(x));
    return r;
}
template <class Integer> __attribute__((__always_inline__)) inline Integer oneLevelLround(float x)
{
    Integer r;
    // Ties go away from zero in every rounding mode, 2.5 to 3 and -2.5 to -3, so no separate
    // rounding step is needed and x is only read.
    __asm__("fcvtas %x0, %s1" : "=r"(r) : "w"(x));
    return r;
}
template <class Integer> __attribute__((__always_inline__)) inline Integer oneLevelLround(double x)
{
    Integer r;
    __asm__("fcvtas %x0, %d1" : "=r"(r) : "w"(x));
    return r;
}

// FMADD: a * b + c.
__attribute__((__always_inline__)) inline float oneLevelFma(float a, float b, float c)
{
    // The product is not rounded before the addition. The addend comes last: 2, 3 and 1 give 7.
    __asm__("fmadd %s0, %s0, %s1, %s2" : "+w"(a) : "w"(b), "w"(c));
    return a;
}
__attribute__((__always_inline__)) inline double oneLevelFma(double a, double b, double c)
{
    __asm__("fmadd %d0, %d0, %d1, %d2" : "+w"(a) : "w"(b), "w"(c));
    return a;
}

} // namespace

#endif
