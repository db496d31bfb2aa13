// A debug build's cost of each function: at -O0 every inlined level stores its
// argument and reloads it, so each function's listing here may store to the
// stack no more often than its limit's (OneLevel.h). CheckDebugLevels.cmake
// compares them.
#include "OneLevel.h"

#include <Stdlib/Intrinsics>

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
STDLIB_TEST_LEVELS(round, Stdlib::Intrinsics::round, oneLevelRounding<8>)
STDLIB_TEST_LEVELS(floor, Stdlib::Intrinsics::floor, oneLevelRounding<9>)
STDLIB_TEST_LEVELS(ceil, Stdlib::Intrinsics::ceil, oneLevelRounding<10>)
STDLIB_TEST_LEVELS(trunc, Stdlib::Intrinsics::trunc, oneLevelRounding<11>)
STDLIB_TEST_LEVELS(nearbyint, Stdlib::Intrinsics::nearbyint, oneLevelRounding<12>)
STDLIB_TEST_LEVELS(rint, Stdlib::Intrinsics::rint, oneLevelRounding<4>)
}
