// SPDX-License-Identifier: BSL-1.0
// Linked into a test built for a wider instruction set. Built for the baseline,
// it runs before the test's own static initialisers and leaves with CTest's skip
// status when the CPU lacks that instruction set.

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void skip(const char *feature)
{
    std::printf("skipped: this CPU lacks %s\n", feature);
    std::fflush(stdout);
    std::_Exit(77);
}

__attribute__((constructor(101))) void requireCpu()
{
    __builtin_cpu_init();
#if defined(STDLIB_REQUIRE_AVX2)
    if (!__builtin_cpu_supports("avx2"))
        skip("AVX2");
#elif defined(STDLIB_REQUIRE_AVX512F)
    if (!__builtin_cpu_supports("avx512f"))
        skip("AVX-512F");
#elif defined(STDLIB_REQUIRE_FMA)
    if (!__builtin_cpu_supports("fma"))
        skip("FMA3");
#else
#error "define STDLIB_REQUIRE_AVX2, STDLIB_REQUIRE_AVX512F or STDLIB_REQUIRE_FMA"
#endif
}

} // namespace
