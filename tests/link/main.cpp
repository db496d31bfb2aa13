// Two translation units that both include the header link into one program,
// and both give the same results.
#include <Stdlib/Intrinsics>

#include <cstdio>

float otherSqrt(float x);
float otherRound(float x);

int main()
{
    volatile float input = 6.25F;
    const float x = input;
    if (Stdlib::Intrinsics::sqrt(x) != 2.5F || otherSqrt(x) != 2.5F ||
        Stdlib::Intrinsics::round(x) != 6.0F || otherRound(x) != 6.0F) {
        std::puts("the two translation units disagree");
        return 1;
    }
    return 0;
}
