// SPDX-License-Identifier: BSL-1.0
// Helpers of the module's bit-for-bit tests: the bit pattern of a float or a
// double, the default NaN of the target, and the four rounding modes.

#ifndef STDLIB_TESTS_FLOAT_BITS_H
#define STDLIB_TESTS_FLOAT_BITS_H

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <type_traits>

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace FloatBits {

inline std::uint32_t bitsOf(float x)
{
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline std::uint64_t bitsOf(double x)
{
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline float fromBits(std::uint32_t b)
{
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

inline double fromBits(std::uint64_t b)
{
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// The same in constant expressions.
constexpr std::uint32_t bits(float x)
{
    return __builtin_bit_cast(std::uint32_t, x);
}
constexpr std::uint64_t bits(double x)
{
    return __builtin_bit_cast(std::uint64_t, x);
}
constexpr float binary32(std::uint32_t b)
{
    return __builtin_bit_cast(float, b);
}
constexpr double binary64(std::uint64_t b)
{
    return __builtin_bit_cast(double, b);
}

inline bool isNan(std::uint32_t b)
{
    return (b & 0x7FFFFFFFU) > 0x7F800000U;
}

inline bool isNan(std::uint64_t b)
{
    return (b & 0x7FFFFFFFFFFFFFFFU) > 0x7FF0000000000000U;
}

// The NaN that an invalid operation makes: negative on x86-64, positive on AArch64.
#if defined(__x86_64__)
constexpr std::uint32_t defaultNanFloat = 0xFFC00000U;
constexpr std::uint64_t defaultNanDouble = 0xFFF8000000000000U;
#else
constexpr std::uint32_t defaultNanFloat = 0x7FC00000U;
constexpr std::uint64_t defaultNanDouble = 0x7FF8000000000000U;
#endif

// Where a tiny result is detected: after rounding on x86-64, before on AArch64,
// as each architecture defines it (FE_UNDERFLOW of fma).
#if defined(__x86_64__)
constexpr bool tininessAfterRounding = true;
#else
constexpr bool tininessAfterRounding = false;
#endif

// The five IEEE exceptions, which the tests compare: a C library may define
// more flags (MinGW's FE_ALL_EXCEPT has the x86 denormal-operand flag, which a
// subnormal argument raises), and IEEE 754 says nothing of those.
constexpr int ieeeFlags = FE_DIVBYZERO | FE_INEXACT | FE_INVALID | FE_OVERFLOW | FE_UNDERFLOW;

// Subnormals as IEEE 754 has them, in a program whose start flushed them (one
// linked with -ffast-math: x86-64's DAZ and FTZ, AArch64's FZ), so that such a
// build checks its code against the others' digests in every mode.
inline void keepSubnormals()
{
#if defined(__x86_64__)
    _mm_setcsr(_mm_getcsr() & ~0x8040U);
#else
    unsigned long fpcr;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
    __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr & ~(1UL << 24)));
#endif
}

// The flags cleared (on x86-64 the denormal-operand flag too), and the five
// raised: on x86-64 in MXCSR directly, whose flag bits are the FE_ values (the
// C library's calls also touch the x87 unit, and cost far more under wine).
#if defined(__x86_64__)
inline void clearFlags()
{
    _mm_setcsr(_mm_getcsr() & ~static_cast<unsigned>(_MM_EXCEPT_MASK));
}
inline int raisedFlags()
{
    return static_cast<int>(_mm_getcsr()) & ieeeFlags;
}
#else
inline void clearFlags()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}
inline int raisedFlags()
{
    return std::fetestexcept(ieeeFlags);
}
#endif

struct Mode {
    int mode;
    const char *name;
};

constexpr Mode modes[] = {{FE_TONEAREST, "to nearest"},
                          {FE_DOWNWARD, "downward"},
                          {FE_UPWARD, "upward"},
                          {FE_TOWARDZERO, "toward zero"}};

// A rounding mode for a scope, to nearest again after it.
class ModeGuard {
public:
    explicit ModeGuard(int mode) { std::fesetround(mode); }
    ModeGuard(const ModeGuard &) = delete;
    ModeGuard &operator=(const ModeGuard &) = delete;
    ~ModeGuard() { std::fesetround(FE_TONEAREST); }
};

// Names float and double in the names of GoogleTest's typed tests.
struct FloatTypeName {
    template <class T> static std::string GetName(int /*index*/)
    {
        return std::is_same<T, float>::value ? "float" : "double";
    }
};

// Names a mode in GoogleTest's messages (found by argument-dependent lookup).
inline void PrintTo(const Mode &m, std::ostream *os)
{
    *os << m.name;
}

} // namespace FloatBits

#endif
