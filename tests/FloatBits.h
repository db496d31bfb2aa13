// Helpers of the module's bit-for-bit tests: a float's bit pattern, and the four
// rounding modes.

#ifndef STDLIB_TESTS_FLOAT_BITS_H
#define STDLIB_TESTS_FLOAT_BITS_H

#include <cfenv>
#include <cstdint>
#include <cstring>

namespace FloatBits {

inline std::uint32_t bitsOf(float x)
{
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline float fromBits(std::uint32_t b)
{
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

inline bool isNan(std::uint32_t b)
{
    return (b & 0x7FFFFFFFU) > 0x7F800000U;
}

struct Mode {
    int mode;
    const char *name;
};

constexpr Mode modes[] = {{FE_TONEAREST, "to nearest"},
                          {FE_DOWNWARD, "downward"},
                          {FE_UPWARD, "upward"},
                          {FE_TOWARDZERO, "toward zero"}};

} // namespace FloatBits

#endif
