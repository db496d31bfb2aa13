// SPDX-License-Identifier: BSL-1.0
// Must not compile: a conversion of a NaN (ARGUMENT 0), an infinity (1) or a
// value out of the result's range (2) raises FE_INVALID, so it is not a
// constant expression. FUNCTION names the conversion.
#include <Stdlib/Intrinsics>

#if ARGUMENT == 0
#define STDLIB_TEST_ARGUMENT __builtin_nan("")
#elif ARGUMENT == 1
#define STDLIB_TEST_ARGUMENT __builtin_inff()
#else
#define STDLIB_TEST_ARGUMENT 1e19
#endif

constexpr long long converted = Stdlib::Intrinsics::FUNCTION(STDLIB_TEST_ARGUMENT);
