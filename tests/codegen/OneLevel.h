// SPDX-License-Identifier: BSL-1.0
// The limit of a debug build on x86-64: an always-inlined function whose body
// is the bare instruction, one inlined level, whose argument -O0 stores and
// reloads once. codegen.*.O0-levels and the benchmark's -O0 rows measure ours
// against it.

#ifndef STDLIB_TESTS_ONE_LEVEL_H
#define STDLIB_TESTS_ONE_LEVEL_H

namespace {

// ROUNDSS and ROUNDSD with an immediate: 8 round, 9 floor, 10 ceil, 11 trunc,
// 12 nearbyint, 4 rint.
template <int immediate> __attribute__((__always_inline__)) inline float oneLevelRounding(float x)
{
    __asm__("roundss %1, %0, %0" : "+x"(x) : "i"(immediate));
    return x;
}
template <int immediate> __attribute__((__always_inline__)) inline double oneLevelRounding(double x)
{
    __asm__("roundsd %1, %0, %0" : "+x"(x) : "i"(immediate));
    return x;
}
__attribute__((__always_inline__)) inline float oneLevelSqrt(float x)
{
    __asm__("sqrtss %0, %0" : "+x"(x));
    return x;
}
__attribute__((__always_inline__)) inline double oneLevelSqrt(double x)
{
    __asm__("sqrtsd %0, %0" : "+x"(x));
    return x;
}

// The conversions: CVTSS2SI and CVTSD2SI to a register of Integer's width, and
// lround's sequence of five, its first truncation on a copy of x.
template <class Integer> __attribute__((__always_inline__)) inline Integer oneLevelLrint(float x)
{
    Integer r;
    __asm__("cvtss2si %1, %0" : "=r"(r) : "x"(x));
    return r;
}
template <class Integer> __attribute__((__always_inline__)) inline Integer oneLevelLrint(double x)
{
    Integer r;
    __asm__("cvtsd2si %1, %0" : "=r"(r) : "x"(x));
    return r;
}
template <class Integer> __attribute__((__always_inline__)) inline Integer oneLevelLround(float x)
{
    Integer r;
    float t = x;
    __asm__("roundss $11, %1, %1\n\tsubss %2, %1\n\tsubss %1, %2\n\troundss $11, %2, %2\n\t"
            "cvttss2si %2, %0"
            : "=r"(r), "+x"(t), "+x"(x));
    return r;
}
template <class Integer> __attribute__((__always_inline__)) inline Integer oneLevelLround(double x)
{
    Integer r;
    double t = x;
    __asm__("roundsd $11, %1, %1\n\tsubsd %2, %1\n\tsubsd %1, %2\n\troundsd $11, %2, %2\n\t"
            "cvttsd2si %2, %0"
            : "=r"(r), "+x"(t), "+x"(x));
    return r;
}

// VFMADD213SS and VFMADD213SD (FMA3): a = a * b + c.
#if defined(__FMA__)
__attribute__((__always_inline__)) inline float oneLevelFma(float a, float b, float c)
{
    __asm__("vfmadd213ss %2, %1, %0" : "+x"(a) : "x"(b), "x"(c));
    return a;
}
__attribute__((__always_inline__)) inline double oneLevelFma(double a, double b, double c)
{
    __asm__("vfmadd213sd %2, %1, %0" : "+x"(a) : "x"(b), "x"(c));
    return a;
}
#endif

} // namespace

#endif
