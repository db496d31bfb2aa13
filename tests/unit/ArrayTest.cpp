// SPDX-License-Identifier: BSL-1.0
// The array forms against the scalar forms: every length up to four vectors of
// the widest width and one more, at every misalignment of input and output, in
// place and out of place, in all four rounding modes, bit for bit and flag for
// flag; and no access outside the buffers, checked with canaries and with
// buffers that end right before (or start right after) an inaccessible page.

#include "../FloatBits.h"
#include "../Roundings.h"

#include <Stdlib/Intrinsics>

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace FloatBits;
namespace SI = Stdlib::Intrinsics;

constexpr std::size_t widestLanes = 64 / sizeof(float); // AVX-512, in floats
constexpr std::size_t maxLength = 4 * widestLanes + 1;
constexpr std::size_t misalignments = widestLanes;

template <class T> struct Operation {
    const char *name;
    void (*array)(const T *, T *, std::size_t);
    T (*scalar)(T);
};

template <class T> std::vector<Operation<T>> operations()
{
    std::vector<Operation<T>> all = {
        {"sqrt", [](const T *in, T *out, std::size_t n) { SI::sqrt(in, out, n); },
         [](T x) { return SI::sqrt(x); }}};
    for (const Roundings::Rounding<T> &r : Roundings::all<T>())
        all.push_back({r.name, r.array, r.ours});
    return all;
}

// A signalling NaN, and a quiet NaN with a payload of its own as a canary.
template <class T> struct Patterns;
template <> struct Patterns<float> {
    static float signallingNan() { return fromBits(std::uint32_t{0x7FA00000U}); }
    static float canary() { return fromBits(std::uint32_t{0x7FC0DEADU}); }
};
template <> struct Patterns<double> {
    static double signallingNan() { return fromBits(std::uint64_t{0x7FF4000000000000U}); }
    static double canary() { return fromBits(std::uint64_t{0x7FF8DEADBEEF0000U}); }
};

// Values that raise nothing in either operation, and one at the last place
// that raises a flag, so that a tail that loses flags shows.
template <class T> T quietValue(std::size_t i)
{
    return static_cast<T>((i % 7 + 1) * (i % 7 + 1));
}
template <class T> T raisingValue(std::size_t i)
{
    switch (i % 3) {
    case 0:
        return -4; // sqrt: FE_INVALID
    case 1:
        return T(2.5); // sqrt, rint: FE_INEXACT
    default:
        return Patterns<T>::signallingNan(); // both: FE_INVALID
    }
}

template <class T> class ArrayForms : public testing::Test {
protected:
    void TearDown() override { std::fesetround(FE_TONEAREST); }
};
using FloatTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(ArrayForms, FloatTypes, FloatTypeName);

// out[i] and the flags of the array form against the scalar calls, for one
// input; in place when out is null. Its callers stop at its first failure.
template <class T>
void expectAsScalar(const Operation<T> &op, const Mode &m, const T *in, T *out, std::size_t n,
                    const char *where)
{
    std::vector<T> want(n);
    FloatBits::clearFlags();
    for (std::size_t i = 0; i < n; ++i)
        want[i] = op.scalar(in[i]);
    const int wantFlags = FloatBits::raisedFlags();
    std::vector<T> input(in, in + n);
    T *const target = out != nullptr ? out : const_cast<T *>(in);
    FloatBits::clearFlags();
    op.array(in, target, n);
    const int flags = FloatBits::raisedFlags();
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(bitsOf(want[i]), bitsOf(target[i]))
            << op.name << ", " << m.name << ", " << where << ": length " << n << ", element " << i
            << " of input bits " << std::hex << bitsOf(input[i]);
    ASSERT_EQ(wantFlags, flags) << op.name << ", " << m.name << ", " << where << ": length " << n;
}

TYPED_TEST(ArrayForms, EveryLengthAndMisalignmentInEveryModeGivesTheScalarBitsAndFlags)
{
    using T = TypeParam;
    std::vector<T> in(maxLength + misalignments);
    std::vector<T> out(maxLength + misalignments);
    for (const Operation<T> &op : operations<T>()) {
        for (const Mode &m : modes) {
            ASSERT_EQ(0, std::fesetround(m.mode));
            for (std::size_t n = 0; n <= maxLength; ++n) {
                for (std::size_t a = 0; a < misalignments; ++a) {
                    T *const src = in.data() + a;
                    for (std::size_t i = 0; i < n; ++i)
                        src[i] = i + 1 == n ? raisingValue<T>(n) : quietValue<T>(i + a);
                    for (std::size_t b = 0; b < misalignments; ++b)
                        ASSERT_NO_FATAL_FAILURE(
                            expectAsScalar(op, m, src, out.data() + b, n, "out of place"));
                    ASSERT_NO_FATAL_FAILURE(
                        expectAsScalar(op, m, src, static_cast<T *>(nullptr), n, "in place"));
                }
            }
        }
    }
}

TYPED_TEST(ArrayForms, VariedInputsGiveTheScalarBits)
{
    using T = TypeParam;
    using Bits = decltype(bitsOf(T{}));
    std::mt19937_64 random(20261230);
    std::vector<T> in(4096 + 3);
    for (T &x : in)
        x = fromBits(static_cast<Bits>(random()));
    std::vector<T> out(in.size());
    for (const Operation<T> &op : operations<T>())
        for (const Mode &m : modes) {
            ASSERT_EQ(0, std::fesetround(m.mode));
            ASSERT_NO_FATAL_FAILURE(
                expectAsScalar(op, m, in.data(), out.data(), in.size(), "random bits"));
        }
}

// Canaries before and after the output stay as they were.
TYPED_TEST(ArrayForms, WritesNothingOutsideTheOutput)
{
    using T = TypeParam;
    const T canary = Patterns<T>::canary();
    std::vector<T> in(maxLength, 2);
    for (const Operation<T> &op : operations<T>()) {
        for (std::size_t n = 0; n <= maxLength; ++n) {
            std::vector<T> out(n + 2 * widestLanes, canary);
            op.array(in.data(), out.data() + widestLanes, n);
            for (std::size_t i = 0; i < out.size(); ++i) {
                const bool inside = i >= widestLanes && i < widestLanes + n;
                if (!inside) {
                    ASSERT_EQ(bitsOf(canary), bitsOf(out[i]))
                        << op.name << " of length " << n << " wrote past the end, at "
                        << static_cast<long>(i) - static_cast<long>(widestLanes);
                }
            }
        }
    }
}

// Three pages, the first and the last inaccessible: a buffer that ends at the
// second guard faults on any access past its end, one that starts after the
// first on any before it.
class GuardedPages {
public:
    GuardedPages()
    {
#if defined(_WIN32)
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        page_ = info.dwPageSize;
        void *p = VirtualAlloc(nullptr, 3 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (p == nullptr)
            return;
        base_ = static_cast<unsigned char *>(p);
        DWORD old = 0;
        if (VirtualProtect(base_, page_, PAGE_NOACCESS, &old) == 0 ||
            VirtualProtect(base_ + 2 * page_, page_, PAGE_NOACCESS, &old) == 0) {
            VirtualFree(base_, 0, MEM_RELEASE);
            base_ = nullptr;
        }
#else
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void *p =
            mmap(nullptr, 3 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return;
        base_ = static_cast<unsigned char *>(p);
        if (mprotect(base_, page_, PROT_NONE) != 0 ||
            mprotect(base_ + 2 * page_, page_, PROT_NONE) != 0) {
            munmap(base_, 3 * page_);
            base_ = nullptr;
        }
#endif
    }
    ~GuardedPages()
    {
        if (base_ == nullptr)
            return;
#if defined(_WIN32)
        VirtualFree(base_, 0, MEM_RELEASE);
#else
        munmap(base_, 3 * page_);
#endif
    }
    GuardedPages(const GuardedPages &) = delete;
    GuardedPages &operator=(const GuardedPages &) = delete;

    [[nodiscard]] bool ok() const
    {
        return base_ != nullptr;
    }
    template <class T> [[nodiscard]] T *endingAtGuard(std::size_t n) const
    {
        return reinterpret_cast<T *>(base_ + 2 * page_) - n;
    }
    template <class T> [[nodiscard]] T *startingAfterGuard() const
    {
        return reinterpret_cast<T *>(base_ + page_);
    }

private:
    std::size_t page_ = 0;
    unsigned char *base_ = nullptr;
};

TYPED_TEST(ArrayForms, ReadsAndWritesNothingPastEitherEnd)
{
    using T = TypeParam;
    GuardedPages inPages;
    GuardedPages outPages;
    ASSERT_TRUE(inPages.ok() && outPages.ok());
    for (const Operation<T> &op : operations<T>()) {
        for (std::size_t n = 0; n <= maxLength; ++n) {
            T *const in = inPages.endingAtGuard<T>(n);
            for (std::size_t i = 0; i < n; ++i)
                in[i] = quietValue<T>(i);
            op.array(in, outPages.endingAtGuard<T>(n), n);
            op.array(in, outPages.startingAfterGuard<T>(), n);
            T *const first = inPages.startingAfterGuard<T>();
            for (std::size_t i = 0; i < n; ++i)
                first[i] = quietValue<T>(i);
            op.array(first, outPages.endingAtGuard<T>(n), n);
            op.array(first, first, n);
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(bitsOf(op.scalar(quietValue<T>(i))), bitsOf(first[i])) << n;
        }
    }
}

} // namespace
