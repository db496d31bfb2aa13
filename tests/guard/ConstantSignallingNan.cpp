// Must not compile: a signalling NaN raises FE_INVALID, so it is not a constant
// expression, in sqrt as in round.
#include <Stdlib/Intrinsics>

constexpr double rounded = Stdlib::Intrinsics::round(__builtin_nans(""));
