// SPDX-License-Identifier: BSL-1.0
// The PCM conversions, for their listings (Pcm.check): the packed conversion
// and pack (or unpack) of the level in the loop, no call.
#include <Stdlib/Intrinsics>

#include <cstddef>
#include <cstdint>

namespace SI = Stdlib::Intrinsics;

// NOLINTBEGIN(bugprone-macro-parentheses): the types are declarations' parts
#define STDLIB_TEST_PCM(bits, Unit, Float)                                                         \
    void toPcm##bits##Of##Float(const Float *in, Unit *out, std::size_t n);                        \
    void toPcm##bits##Of##Float(const Float *in, Unit *out, std::size_t n)                         \
    {                                                                                              \
        SI::toPcm##bits(in, out, n);                                                               \
    }                                                                                              \
    void fromPcm##bits##To##Float(const Unit *in, Float *out, std::size_t n);                      \
    void fromPcm##bits##To##Float(const Unit *in, Float *out, std::size_t n)                       \
    {                                                                                              \
        SI::fromPcm##bits(in, out, n);                                                             \
    }
extern "C" {
STDLIB_TEST_PCM(16, std::int16_t, float)
STDLIB_TEST_PCM(16, std::int16_t, double)
STDLIB_TEST_PCM(24, unsigned char, float)
STDLIB_TEST_PCM(24, unsigned char, double)
STDLIB_TEST_PCM(32, std::int32_t, float)
STDLIB_TEST_PCM(32, std::int32_t, double)
}
#undef STDLIB_TEST_PCM
// NOLINTEND(bugprone-macro-parentheses)
