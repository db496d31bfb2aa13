// A debug build's cost of each function: at -O0 every inlined level stores its
// argument and reloads it, so each function's listing here may store to the
// stack no more often than its limit's, an always-inlined function whose body
// is the bare instruction (one level). CheckDebugLevels.cmake compares them.
#include <Stdlib/Intrinsics>

namespace {

template <int immediate> __attribute__((__always_inline__)) inline float oneLevel(float x)
{
    __asm__("roundss %1, %0, %0" : "+x"(x) : "i"(immediate));
    return x;
}
template <int immediate> __attribute__((__always_inline__)) inline double oneLevel(double x)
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

} // namespace

// Each function and its limit: f and fLimit, float and double.
#define STDLIB_TEST_LEVELS(name, ours, limit)                                                      \
    float name##Float(float x)                                                                     \
    {                                                                                              \
        return ours(x);                                                                            \
    }                                                                                              \
    float name##FloatLimit(float x)                                                                \
    {                                                                                              \
        return limit(x);                                                                           \
    }                                                                                              \
    double name##Double(double x)                                                                  \
    {                                                                                              \
        return ours(x);                                                                            \
    }                                                                                              \
    double name##DoubleLimit(double x)                                                             \
    {                                                                                              \
        return limit(x);                                                                           \
    }

extern "C" {
STDLIB_TEST_LEVELS(sqrt, Stdlib::Intrinsics::sqrt, oneLevelSqrt)
STDLIB_TEST_LEVELS(round, Stdlib::Intrinsics::round, oneLevel<8>)
STDLIB_TEST_LEVELS(floor, Stdlib::Intrinsics::floor, oneLevel<9>)
STDLIB_TEST_LEVELS(ceil, Stdlib::Intrinsics::ceil, oneLevel<10>)
STDLIB_TEST_LEVELS(trunc, Stdlib::Intrinsics::trunc, oneLevel<11>)
STDLIB_TEST_LEVELS(nearbyint, Stdlib::Intrinsics::nearbyint, oneLevel<12>)
STDLIB_TEST_LEVELS(rint, Stdlib::Intrinsics::rint, oneLevel<4>)
}
