// Two translation units that both include the header link into one program,
// and both give the same results, in float and in double.
#include <Stdlib/Intrinsics>

#include <cstdio>

float otherSqrt(float x);
float otherRound(float x);
double otherSqrt(double x);
double otherRound(double x);

int main()
{
    volatile float input = 6.25F;
    const float x = input;
    const auto d = static_cast<double>(x);
    if (Stdlib::Intrinsics::sqrt(x) != 2.5F || otherSqrt(x) != 2.5F ||
        Stdlib::Intrinsics::round(x) != 6.0F || otherRound(x) != 6.0F ||
        Stdlib::Intrinsics::sqrt(d) != 2.5 || otherSqrt(d) != 2.5 ||
        Stdlib::Intrinsics::round(d) != 6.0 || otherRound(d) != 6.0) {
        std::puts("the two translation units disagree");
        return 1;
    }
    return 0;
}
