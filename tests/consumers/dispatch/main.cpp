// SPDX-License-Identifier: BSL-1.0
// Built for the x86-64 baseline: it calls the SSE4.1 kernel only where the CPU
// has SSE4.1, and exits 0 when the kernel works.
#ifdef __SSE4_1__
#error "the baseline file was compiled with -msse4.1"
#endif

#include <cstdio>

float kernelRoot(float x);

int main()
{
    if (!__builtin_cpu_supports("sse4.1")) {
        std::puts("this CPU has no SSE4.1: the kernel is not run");
        return 0;
    }
    volatile float x = 6.25F;
    const float result = kernelRoot(x);
    if (result != 8.5F) {
        std::printf("kernelRoot(6.25) gave %a, not 0x1.1p+3\n", static_cast<double>(result));
        return 1;
    }
    return 0;
}
