// SPDX-License-Identifier: BSL-1.0
// The exhaustive programs' digests, built with clang-cl for the MSVC ABI and
// run without a standard library (Runtime.h): every function's results on
// every step-th float (7th by default) in each of the four rounding modes,
// computed as ExhaustiveTest, HalfExhaustiveTest and PcmExhaustiveTest compute
// theirs, and with FMA3 fma's on FmaReferenceCheck's million triples, so that
// each line can be looked up in their digest files. The
// references stand in those programs; here each array form must give the bits
// of its scalar form on the same inputs, and the digests must be those kept.
//
//   DigestsTest [--step N] [--digests FILE]...
//
// Prints the digest lines, the first mismatches, and "passed"; exits 1 on a
// mismatch or a line in none of the files, 77 (skipped) on a CPU without the
// instructions it was built for.

#include "../Fnv1a.h"
#include "../reference/FmaTriples.h"
#include "Runtime.h"

#include <Stdlib/Intrinsics>

#include <cstddef>
#include <cstdint>

namespace {

namespace SI = Stdlib::Intrinsics;
using Digests::Digest;
using Digests::digestOf;

// The index is also MXCSR's rounding-control value, so the order here and in modeNames must stay
// that of the hardware. eachBlock uses modeCount itself as a mode no task can have.
constexpr unsigned modeCount = 4;
// These words become part of each digest line, and run looks the lines up as text, so a changed
// word makes the lookup fail.
const char *const modeNames[modeCount] = {"to nearest", "downward", "upward", "toward zero"};

// MXCSR with every exception masked, no flush to zero, and the mode's rounding
// control (0 to nearest, 1 downward, 2 upward, 3 toward zero).
void setMode(unsigned mode)
{
    // Rounding control sits in bits 13 and 14. Mode 1 gives 0x1F80 | 0x2000 = 0x3F80, and mode 3
    // gives 0x7F80.
    const unsigned csr = 0x1F80U | mode << 13;
    // ldmxcsr reads from memory, hence the "m" operand. The register belongs to the running
    // thread, so each thread that computes must call setMode itself.
    __asm__ __volatile__("ldmxcsr %0" : : "m"(csr));
}

float floatOf(std::uint32_t b)
{
    return __builtin_bit_cast(float, b);
}
std::uint32_t bitsOf(float f)
{
    return __builtin_bit_cast(std::uint32_t, f);
}
double doubleOf(std::uint64_t b)
{
    return __builtin_bit_cast(double, b);
}
std::uint64_t bitsOf(double d)
{
    return __builtin_bit_cast(std::uint64_t, d);
}

// A difference: an array form's result against its scalar form's, for an
// input; or, for a block of samples, the round trip that did not give them back.
std::uint64_t mismatches = 0;
// Called from several threads at once, so the count is atomic. The add returns the count before
// it: calls that see 0 to 9 print, later ones are just counted, and run reports the total. The
// input is a bit pattern, a 16-bit value or, for the PCM round trip, a block number.
void mismatch(const char *what, std::uint64_t input, std::uint64_t got, std::uint64_t want)
{
    if (__atomic_fetch_add(&mismatches, 1, __ATOMIC_RELAXED) < 10)
        printf("  %s(0x%I64X): 0x%I64X, against 0x%I64X\n", what, input, got, want);
}

// Runs work(mode, block) on every block of every mode, on every processor.
template <class Work> void eachBlock(std::uint64_t blocks, Work work)
{
    // One counter numbers the tasks of all modes, mode by mode. With 1024 blocks, task 2500 is
    // mode 2, block 452.
    std::uint64_t next = 0;
    auto worker = [&](unsigned /*index*/) {
        // No task has mode modeCount, so a worker's first task always loads MXCSR. Task numbers
        // rise within a worker, so after that it reloads the register at most three times.
        unsigned current = modeCount;
        // Each add hands out a different task, so no block is done twice. A worker stops at the
        // first number past the last task; the counter then overshoots by one for each worker,
        // which does no harm.
        for (std::uint64_t task;
             (task = __atomic_fetch_add(&next, 1, __ATOMIC_RELAXED)) < modeCount * blocks;) {
            const auto mode = static_cast<unsigned>(task / blocks);
            if (mode != current)
                setMode(current = mode);
            work(mode, task % blocks);
        }
        // The thread goes back to rounding to nearest once it has no more tasks.
        setMode(0);
    };
    // The worker holds next and work by reference, and callers read their results as soon as
    // eachBlock returns, so every worker must have finished when this call comes back.
    Runtime::onThreads(Runtime::processors(), worker);
}

// The lines; and the per-block digests of each line, a row of blocks for
// each mode (or for each of several operations in each mode).
struct Lines {
    char text[1 << 15]{};
    std::size_t size = 0;
    void add(const char *what, unsigned mode, const char *suffix, const Digest &d)
    {
        // sprintf's result leaves out the terminating zero, so the next line starts on top of it
        // and text stays one string. Every line ends in a newline, which run relies on to split
        // them again.
        size += static_cast<std::size_t>(sprintf(text + size, "digest %s %s%s: 0x%016I64X\n", what,
                                                 modeNames[mode], suffix, d.value()));
    }
};
// Each task writes a cell of its own, so the workers need no lock. joined then reads a row in
// block order, which makes the digest independent of the number of threads and of who finished
// first.
struct Blocks {
    explicit Blocks(std::uint64_t count, unsigned rows = modeCount)
        : blocks(count),
          digests(static_cast<std::uint64_t *>(calloc(rows * count, sizeof(std::uint64_t))))
    {
    }
    // The destructor frees the array, so a copy would free it a second time.
    Blocks(const Blocks &) = delete;
    Blocks &operator=(const Blocks &) = delete;
    ~Blocks() { free(digests); }
    std::uint64_t &at(unsigned row, std::uint64_t block) { return digests[row * blocks + block]; }
    // A digest of the blocks' digests, not of the results themselves: another block size would
    // give another value for the same results.
    [[nodiscard]] Digest joined(unsigned row) const
    {
        Digest d;
        for (std::uint64_t b = 0; b < blocks; ++b)
            d.add(digests[row * blocks + b]);
        return d;
    }
    std::uint64_t blocks;
    std::uint64_t *digests;
};

// A buffer of n values, freed with it.
template <class T> struct Buffer {
    // calloc gives zeroed memory and runs no constructors, so T must be a plain type such as the
    // numbers used here.
    explicit Buffer(std::size_t n) : data(static_cast<T *>(calloc(n, sizeof(T)))) {}
    Buffer(const Buffer &) = delete;
    Buffer &operator=(const Buffer &) = delete;
    ~Buffer() { free(data); }
    T &operator[](std::size_t i) { return data[i]; }
    T *data;
};

// ExhaustiveTest's digests: sqrt, the roundings and the conversions on the
// step-th inputs of each block of 2^22 from its first, a digest a block; and
// the array forms of sqrt and the roundings against the scalar ones.
constexpr unsigned roundings = 6;
// 6 + 1 + 8 = 15 operations: 0 to 5 are the roundings, 6 is sqrt, and 7 to 14 are four conversions
// with two digests each, full width first and then as 32 bits.
constexpr unsigned operations = roundings + 1 + 2 * 4;
// The first seven names follow the order of forms, the rest that of widths and of converted in
// functions. The trailing commas belong to the text that is looked up.
const char *const operationNames[operations] = {"round",
                                                "floor",
                                                "ceil",
                                                "trunc",
                                                "nearbyint",
                                                "rint",
                                                "sqrt",
                                                "lrint, 64 bits,",
                                                "lrint, as 32 bits,",
                                                "llrint, 64 bits,",
                                                "llrint, as 32 bits,",
                                                "lround, 64 bits,",
                                                "lround, as 32 bits,",
                                                "llround, 64 bits,",
                                                "llround, as 32 bits,"};
// In the order lrint, llrint, lround, llround. long has 32 bits in the MSVC ABI, so this is {32,
// 64, 32, 64} there.
constexpr unsigned widths[4] = {8 * sizeof(long), 64, 8 * sizeof(long), 64};

// x86-64's conversions give the minimum of their width where a result is
// invalid, which is also the valid result of exactly -2^(width - 1).
constexpr std::uint64_t invalidMark = 0x8000000000000000U;
// Adds one conversion to two digests: d[0] takes the result at its own width, d[1] what a 32-bit
// conversion would have given. Invalid results go in as one mark for both widths, so d[1] does not
// depend on the size of long.
void addConversion(Digest *d, std::uint32_t x, std::int64_t got, unsigned width)
{
    // Written as minus the maximum, minus one, because the minimum's magnitude does not fit the
    // signed type.
    const std::int64_t minimum = width == 64 ? -0x7FFFFFFFFFFFFFFF - 1 : -0x7FFFFFFF - 1;
    // The bits of -2^63 and -2^31 as floats, the one input of each width for which the minimum is
    // a true result.
    const std::uint32_t exact = width == 64 ? 0xDF000000U : 0xCF000000U;
    const bool invalid = got == minimum && x != exact;
    d[0].add(invalid ? invalidMark : static_cast<std::uint64_t>(got));
    // For 2^31 a 64-bit conversion gives 2147483648, which does not survive the cast to 32 bits,
    // and a 32-bit one gives its minimum for an input other than -2^31. Both add the mark.
    d[1].add(invalid || got != static_cast<std::int32_t>(got) ? invalidMark
                                                              : static_cast<std::uint64_t>(got));
}

using Unary = float (*)(float);
using Array = void (*)(const float *, float *, std::size_t);
// The functions are overloaded, so a name alone does not pick one. Lambdas without captures choose
// the overload by their parameters and convert to the plain function pointers of forms.
#define STDLIB_FORMS(f)                                                                            \
    {                                                                                              \
        [](float x) { return SI::f(x); },                                                          \
            [](const float *in, float *out, std::size_t n) { SI::f(in, out, n); }                  \
    }
// Indexed by operation number, so the order must be that of the first seven operationNames.
const struct {
    Unary scalar;
    Array array;
} forms[roundings + 1] = {STDLIB_FORMS(round), STDLIB_FORMS(floor),     STDLIB_FORMS(ceil),
                          STDLIB_FORMS(trunc), STDLIB_FORMS(nearbyint), STDLIB_FORMS(rint),
                          STDLIB_FORMS(sqrt)};
#undef STDLIB_FORMS

// Each worker goes through its block in slices: the scalar forms run first and feed the digests,
// then the array forms run on the same slice in the same rounding mode and are compared with the
// scalar results kept from before.
void functions(std::uint32_t step, Lines &lines)
{
    constexpr std::uint64_t blockSize = std::uint64_t{1} << 22;
    constexpr std::uint64_t blocks = (std::uint64_t{1} << 32) / blockSize;
    // With 15 operations and 4 modes there are 60 rows; sqrt (6) in mode 2 is row 26.
    Blocks digests(blocks, operations * modeCount); // row op * modeCount + mode
    eachBlock(blocks, [&](unsigned mode, std::uint64_t block) {
        constexpr std::size_t slice = 1024;
        // The array forms' buffers one float past malloc's 16-byte alignment:
        // their loads and stores must take any address.
        Buffer<float> inBuffer(slice + 1);
        Buffer<float> outBuffer(slice + 1);
        float *in = inBuffer.data + 1;
        float *out = outBuffer.data + 1;
        // One row of slice results for each operation in forms, kept until the array forms have
        // run.
        Buffer<float> scalar((roundings + 1) * slice);
        Digest d[operations];
        const std::uint64_t end = (block + 1) * blockSize;
        // The stride starts afresh in each block. With step 7, block 0 ends at input 4194302 and
        // block 1 starts at 4194304, not at 4194309. i has 64 bits because the last block ends at
        // 2^32.
        for (std::uint64_t i = block * blockSize; i < end;) {
            std::size_t n = 0;
            // The last slice of a block is usually short: with step 7 block 0 has 599187 inputs,
            // which is 585 full slices and one of 147.
            for (; n < slice && i < end; ++n, i += step)
                in[n] = floatOf(static_cast<std::uint32_t>(i));
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint32_t x = bitsOf(in[k]);
                for (unsigned op = 0; op <= roundings; ++op) {
                    scalar[op * slice + k] = forms[op].scalar(in[k]);
                    d[op].addResult(bitsOf(scalar[op * slice + k]));
                }
                // The order must match widths, which is read with the same index below.
                const std::int64_t converted[4] = {SI::lrint(in[k]), SI::llrint(in[k]),
                                                   SI::lround(in[k]), SI::llround(in[k])};
                // Conversion c owns digests 7 + 2c and 8 + 2c, so lround (c = 2) fills 11 and 12.
                for (unsigned c = 0; c < 4; ++c)
                    addConversion(&d[roundings + 1 + 2 * c], x, converted[c], widths[c]);
            }
            for (unsigned op = 0; op <= roundings; ++op) {
                forms[op].array(in, out, n);
                // Compared as bits, so that a zero of the wrong sign or another NaN counts as a
                // difference, which == on floats would not show properly.
                for (std::size_t k = 0; k < n; ++k)
                    if (bitsOf(out[k]) != bitsOf(scalar[op * slice + k]))
                        mismatch(operationNames[op], bitsOf(in[k]), bitsOf(out[k]),
                                 bitsOf(scalar[op * slice + k]));
            }
        }
        for (unsigned op = 0; op < operations; ++op)
            digests.at(op * modeCount + mode, block) = d[op].value();
    });
    // The step is part of the line, so digests kept for one step are never taken for those of
    // another.
    char suffix[32] = "";
    if (step != 1)
        sprintf(suffix, ", every %uth input", step);
    for (unsigned op = 0; op < operations; ++op) {
        // The conversion an operation belongs to, or 4 for the roundings and sqrt: 7 and 8 give 0,
        // 11 and 12 give 2. The test for 4 comes first below, which keeps widths[c] in range.
        const unsigned c = op < roundings + 1 ? 4 : (op - roundings - 1) / 2;
        if (c < 4 && widths[c] == 32 && (op - roundings - 1) % 2 == 0)
            continue; // a 32-bit result has one digest, "as 32 bits"
        for (unsigned mode = 0; mode < modeCount; ++mode)
            lines.add(operationNames[op], mode, suffix, digests.joined(op * modeCount + mode));
    }
}

// std::mt19937_64, for the same random inputs as the other programs.
class Mt19937_64 {
public:
    explicit Mt19937_64(std::uint64_t seed)
    {
        // The whole state follows from the seed, so each run draws the same inputs. Adding,
        // dropping or reordering a draw changes every later input and with it the digests.
        state_[0] = seed;
        for (unsigned i = 1; i < 312; ++i)
            state_[i] = 6364136223846793005U * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
    }
    std::uint64_t operator()()
    {
        if (index_ == 312) {
            // Renewed in place and in rising order: from i = 156 on, the word at (i + 156) % 312
            // is one already renewed in this pass, so the loop must not be reordered or split.
            for (unsigned i = 0; i < 312; ++i) {
                const std::uint64_t y =
                    (state_[i] & 0xFFFFFFFF80000000U) | (state_[(i + 1) % 312] & 0x7FFFFFFFU);
                state_[i] =
                    state_[(i + 156) % 312] ^ (y >> 1) ^ ((y & 1) != 0 ? 0xB5026F5AA96619E9U : 0);
            }
            index_ = 0;
        }
        std::uint64_t z = state_[index_++];
        z ^= (z >> 29) & 0x5555555555555555U;
        z ^= (z << 17) & 0x71D67FFFEDA60000U;
        z ^= (z << 37) & 0xFFF7EEE000000000U;
        return z ^ (z >> 43);
    }

private:
    std::uint64_t state_[312];
    // Starts at the end, so the first call fills the state before it takes a word.
    unsigned index_ = 312;
};

// d * 2^e for a normal result, on the bits.
double scaled(double d, int e)
{
    // Adds e to the exponent field. A negative e is widened with its sign first, and the unsigned
    // sum then wraps to a subtraction: 1.5 is 0x3FF8000000000000, and with e = -3 it becomes
    // 0x3FC8000000000000, which is 0.1875.
    return doubleOf(bitsOf(d) + (static_cast<std::uint64_t>(static_cast<std::int64_t>(e)) << 52));
}

// HalfExhaustiveTest's digests: toHalf and toBfloat16 of every step-th float
// and of its million doubles, fromHalf and fromBfloat16 of every 16-bit value.
constexpr std::size_t blockSize16 = std::size_t{1} << 16;

void halves(std::uint64_t step, Lines &lines)
{
    // Rounded up, as input 0 counts too. Step 7 gives 613566757 inputs, the last being 4294967292,
    // in 9363 blocks.
    const std::uint64_t count = ((std::uint64_t{1} << 32) + step - 1) / step;
    const std::uint64_t blocks = (count + blockSize16 - 1) / blockSize16;
    Blocks half(blocks);
    Blocks bfloat(blocks);
    eachBlock(blocks, [&](unsigned mode, std::uint64_t b) {
        Buffer<float> in(blockSize16);
        Buffer<std::uint16_t> h(blockSize16);
        Buffer<std::uint16_t> bf(blockSize16);
        const std::uint64_t first = b * blockSize16;
        // The last block may be partial: 18725 inputs with step 7.
        const std::size_t n = count - first < blockSize16 ? count - first : blockSize16;
        for (std::size_t i = 0; i < n; ++i)
            in[i] = floatOf(static_cast<std::uint32_t>((first + i) * step));
        SI::toHalf(in.data, h.data, n);
        SI::toBfloat16(in.data, bf.data, n);
        // digestOf takes a length in bytes, hence 2 * n. The digest is of the array form's
        // results; the loop below ties the scalar form to them.
        half.at(mode, b) = digestOf(h.data, 2 * n).value();
        bfloat.at(mode, b) = digestOf(bf.data, 2 * n).value();
        for (std::size_t i = 0; i < n; ++i) {
            if (SI::toHalf(in[i]) != h[i])
                mismatch("toHalf", bitsOf(in[i]), h[i], SI::toHalf(in[i]));
            if (SI::toBfloat16(in[i]) != bf[i])
                mismatch("toBfloat16", bitsOf(in[i]), bf[i], SI::toBfloat16(in[i]));
        }
    });
    char what[48];
    if (step == 1)
        sprintf(what, "every float");
    else
        sprintf(what, "every %I64uth float", step);
    char name[64];
    for (unsigned mode = 0; mode < modeCount; ++mode) {
        sprintf(name, "toHalf, %s", what);
        lines.add(name, mode, "", half.joined(mode));
        sprintf(name, "toBfloat16, %s", what);
        lines.add(name, mode, "", bfloat.joined(mode));
    }

    // Every 16-bit value back, in each mode (a single digest of the values).
    Buffer<std::uint16_t> all(blockSize16);
    Buffer<float> out(blockSize16);
    for (std::size_t i = 0; i < blockSize16; ++i)
        all[i] = static_cast<std::uint16_t>(i);
    for (unsigned mode = 0; mode < modeCount; ++mode) {
        // This loop runs on the calling thread and not through eachBlock, so it sets the mode
        // itself.
        setMode(mode);
        for (int bfloat16 = 0; bfloat16 < 2; ++bfloat16) {
            if (bfloat16 != 0)
                SI::fromBfloat16(all.data, out.data, blockSize16);
            else
                SI::fromHalf(all.data, out.data, blockSize16);
            Digest d;
            for (std::size_t i = 0; i < blockSize16; ++i) {
                d.addResult(bitsOf(out[i]));
                const float s = bfloat16 != 0 ? SI::fromBfloat16(all[i]) : SI::fromHalf(all[i]);
                if (bitsOf(s) != bitsOf(out[i]))
                    mismatch(bfloat16 != 0 ? "fromBfloat16" : "fromHalf", i, bitsOf(out[i]),
                             bitsOf(s));
            }
            lines.add(bfloat16 != 0 ? "fromBfloat16" : "fromHalf", mode, "", d);
        }
        // Back to nearest before the doubles below are made, as their arithmetic must not depend
        // on the last mode tested.
        setMode(0);
    }

    // The million doubles: a third random bits; a third random values over
    // [2^-160, 2^20); a third the midpoints between random neighbours of each
    // narrow format, exact and one unit of a double's last place to each side,
    // or 2^-40 of the way.
    constexpr std::size_t million = 1000000;
    // The midpoints come five at a time, so the last group may run up to four past the million.
    // The spare values are never converted.
    Buffer<double> v(million + 8);
    std::size_t size = 0;
    Mt19937_64 random(20270103);
    for (; size < million / 3; ++size)
        v[size] = doubleOf(random());
    for (std::size_t i = 0; i < million / 3; ++i) {
        // The top 52 bits of the draw become the fraction, so m is exact and lies in [1, 2).
        const double m = 1 + static_cast<double>(random() >> 12) * 0x1p-52;
        const int e = static_cast<int>(random() % 181) - 160;
        v[size++] = (random() & 1) != 0 ? -scaled(m, e) : scaled(m, e);
    }
    while (size < million) {
        const bool bfloat16 = (random() & 1) != 0;
        const auto h = static_cast<std::uint16_t>(random() & 0x7FFF);
        const unsigned fraction = bfloat16 ? 7 : 10;
        // The exponent field of h + 1 is all ones: 31 for half, 255 for bfloat16. For half, h =
        // 0x7BFF gives 0x7C00 >> 10 = 31 and is dropped. The same test drops every NaN pattern.
        if (((h + 1U) >> fraction) >= (1U << (15 - fraction)) - 1)
            continue; // h + 1 infinite
        auto widen = [bfloat16](std::uint16_t x) {
            return static_cast<double>(bfloat16 ? SI::fromBfloat16(x) : SI::fromHalf(x));
        };
        const double a = widen(h);
        const double b = widen(static_cast<std::uint16_t>(h + 1));
        const double mid = (a + b) / 2; // exact, and above zero
        const double d = (b - a) * 0x1p-40;
        // mid is positive, so one less or more in its bits is the next double below or above. For
        // half and h = 0x3C00, a is 1, b is 1 + 2^-10, mid is 1 + 2^-11 and d is 2^-50.
        const double around[5] = {mid, doubleOf(bitsOf(mid) - 1), doubleOf(bitsOf(mid) + 1),
                                  mid - d, mid + d};
        for (double x : around)
            v[size++] = (random() & 1) != 0 ? -x : x;
    }
    // Rounded up to 16 blocks; the last one holds the remaining 16960 values.
    const std::uint64_t doubleBlocks = (million + blockSize16 - 1) / blockSize16;
    Blocks dh(doubleBlocks);
    Blocks db(doubleBlocks);
    eachBlock(doubleBlocks, [&](unsigned mode, std::uint64_t b) {
        Buffer<std::uint16_t> h(blockSize16);
        Buffer<std::uint16_t> bf(blockSize16);
        const std::size_t first = b * blockSize16;
        const std::size_t n = million - first < blockSize16 ? million - first : blockSize16;
        const double *x = v.data + first;
        SI::toHalf(x, h.data, n);
        SI::toBfloat16(x, bf.data, n);
        dh.at(mode, b) = digestOf(h.data, 2 * n).value();
        db.at(mode, b) = digestOf(bf.data, 2 * n).value();
        for (std::size_t i = 0; i < n; ++i)
            if (SI::toHalf(x[i]) != h[i] || SI::toBfloat16(x[i]) != bf[i])
                mismatch("toHalf/toBfloat16 of a double", bitsOf(x[i]), h[i], SI::toHalf(x[i]));
    });
    for (unsigned mode = 0; mode < modeCount; ++mode) {
        lines.add("toHalf, a million doubles", mode, "", dh.joined(mode));
        lines.add("toBfloat16, a million doubles", mode, "", db.joined(mode));
    }
}

// PcmExhaustiveTest's digests: toPcm16/24/32 of every step-th float and of its
// 2^20 doubles, fromPcm32 of every step-th sample, fromPcm16 and fromPcm24 of
// every sample (each given back by toPcm).
void pcm(std::uint64_t step, Lines &lines)
{
    char strided[32] = "";
    if (step != 1)
        sprintf(strided, ", every %I64uth", step);
    const std::uint64_t count = ((std::uint64_t{1} << 32) + step - 1) / step;
    const std::uint64_t blocks = (count + blockSize16 - 1) / blockSize16;
    {
        Blocks d16(blocks);
        Blocks d24(blocks);
        Blocks d32(blocks);
        Blocks f32(blocks);
        Blocks g32(blocks);
        eachBlock(blocks, [&](unsigned mode, std::uint64_t b) {
            Buffer<float> in(blockSize16);
            Buffer<std::int16_t> s16(blockSize16);
            // A 24-bit sample is three packed bytes, so this buffer is counted in bytes.
            Buffer<unsigned char> s24(3 * blockSize16);
            Buffer<std::int32_t> s32(blockSize16);
            Buffer<float> f(blockSize16);
            Buffer<double> d(blockSize16);
            const std::uint64_t first = b * blockSize16;
            const std::size_t n = count - first < blockSize16 ? count - first : blockSize16;
            for (std::size_t i = 0; i < n; ++i)
                in[i] = floatOf(static_cast<std::uint32_t>((first + i) * step));
            SI::toPcm16(in.data, s16.data, n);
            SI::toPcm24(in.data, s24.data, n);
            SI::toPcm32(in.data, s32.data, n);
            d16.at(mode, b) = digestOf(s16.data, 2 * n).value();
            d24.at(mode, b) = digestOf(s24.data, 3 * n).value();
            d32.at(mode, b) = digestOf(s32.data, 4 * n).value();
            // The buffer is used again as input, now with every step-th 32-bit pattern as a
            // sample. This has to come after the digest of toPcm32's results above.
            for (std::size_t i = 0; i < n; ++i)
                s32[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>((first + i) * step));
            SI::fromPcm32(s32.data, f.data, n);
            SI::fromPcm32(s32.data, d.data, n);
            f32.at(mode, b) = digestOf(f.data, 4 * n).value();
            g32.at(mode, b) = digestOf(d.data, 8 * n).value();
        });
        for (unsigned mode = 0; mode < modeCount; ++mode) {
            lines.add("toPcm16 float", mode, strided, d16.joined(mode));
            lines.add("toPcm24 float", mode, strided, d24.joined(mode));
            lines.add("toPcm32 float", mode, strided, d32.joined(mode));
            lines.add("fromPcm32 float", mode, strided, f32.joined(mode));
            lines.add("fromPcm32 double", mode, strided, g32.joined(mode));
        }
    }
    for (int bits = 16; bits <= 24; bits += 8) {
        const std::uint64_t samples = std::uint64_t{1} << bits;
        // One block for 16 bits, 256 for 24.
        const std::uint64_t sampleBlocks = samples / blockSize16;
        Blocks f(sampleBlocks);
        Blocks d(sampleBlocks);
        eachBlock(sampleBlocks, [&](unsigned mode, std::uint64_t b) {
            const std::size_t n = blockSize16;
            const std::size_t bytes = n * static_cast<std::size_t>(bits / 8);
            Buffer<unsigned char> in(bytes);
            Buffer<unsigned char> back(bytes);
            Buffer<float> out(n);
            Buffer<double> wide(n);
            for (std::size_t i = 0; i < n; ++i) {
                // Counts up from the lowest sample, -32768 or -8388608. The first 24-bit sample is
                // 0xFF800000 here and is stored as the bytes 00 00 80, lowest first; for 16 bits
                // these bytes are an int16_t's own on x86-64.
                const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(b * n + i) -
                                                          (1 << (bits - 1)));
                for (int k = 0; k < bits / 8; ++k)
                    in[i * static_cast<std::size_t>(bits / 8) + static_cast<std::size_t>(k)] =
                        static_cast<unsigned char>(v >> (8 * k));
            }
            bool same = true;
            if (bits == 16) {
                auto *samples16 = reinterpret_cast<std::int16_t *>(in.data);
                auto *back16 = reinterpret_cast<std::int16_t *>(back.data);
                SI::fromPcm16(samples16, out.data, n);
                SI::fromPcm16(samples16, wide.data, n);
                SI::toPcm16(out.data, back16, n);
                // Checked at once, because the round trip through double writes to the same buffer
                // next. The second comparison, below, covers that one.
                same = __builtin_memcmp(in.data, back.data, bytes) == 0;
                SI::toPcm16(wide.data, back16, n);
            } else {
                SI::fromPcm24(in.data, out.data, n);
                SI::fromPcm24(in.data, wide.data, n);
                SI::toPcm24(out.data, back.data, n);
                same = __builtin_memcmp(in.data, back.data, bytes) == 0;
                SI::toPcm24(wide.data, back.data, n);
            }
            if (!same || __builtin_memcmp(in.data, back.data, bytes) != 0)
                mismatch(bits == 16 ? "fromPcm16 then toPcm16, block"
                                    : "fromPcm24 then toPcm24, block",
                         b, 0, 0);
            f.at(mode, b) = digestOf(out.data, 4 * n).value();
            d.at(mode, b) = digestOf(wide.data, 8 * n).value();
        });
        for (unsigned mode = 0; mode < modeCount; ++mode) {
            lines.add(bits == 16 ? "fromPcm16 float" : "fromPcm24 float", mode, "", f.joined(mode));
            lines.add(bits == 16 ? "fromPcm16 double" : "fromPcm24 double", mode, "",
                      d.joined(mode));
        }
    }

    // The doubles: values about each format's limits and specials, then raw
    // random bits (every exponent), then random values within 2^±35.
    constexpr std::size_t doubleCount = std::size_t{1} << 20;
    Buffer<double> v(doubleCount);
    std::size_t size = 0;
    for (int bits = 16; bits <= 32; bits += 8) {
        // 2^(bits - 1), built from its exponent: for 16 bits the field is 1038 and s is 32768.
        const double s = doubleOf(static_cast<std::uint64_t>(1023 + bits - 1) << 52);
        // Steps of the format around its lowest value, zero and its highest value; each is taken
        // with the five offsets below, exact halves among them, then divided by s. That makes 45
        // values a format and 135 in all.
        const double ks[9] = {-s - 1, -s, -s + 1, -1.0, 0.0, 1.0, s - 2, s - 1, s};
        const double ds[5] = {-0.5, -0x1p-20, 0.0, 0x1p-20, 0.5};
        for (double k : ks)
            for (double d : ds)
                v[size++] = (k + d) / s;
    }
    // Given as bits, so that the NaNs' sign and payload and the neighbours of 1 and -1 are exactly
    // these.
    const std::uint64_t specials[16] = {0,
                                        0x8000000000000000U,
                                        0x3FF0000000000000U,
                                        0xBFF0000000000000U,
                                        0x3FEFFFFFFFFFFFFFU,
                                        0x3FF0000000000001U,
                                        0xBFEFFFFFFFFFFFFFU,
                                        0xBFF0000000000001U,
                                        bitsOf(1e300),
                                        bitsOf(-1e300),
                                        0x7FF0000000000000U,
                                        0xFFF0000000000000U,
                                        1,
                                        0x8000000000000001U,
                                        0x7FF8000000000000U,
                                        0xFFF8000000000001U};
    for (std::uint64_t s : specials)
        v[size++] = doubleOf(s);
    Mt19937_64 random(32);
    while (size < doubleCount / 2)
        v[size++] = doubleOf(random());
    while (size < doubleCount) {
        const std::uint64_t r = random();
        // The field runs from 988 to 1024, so magnitudes go from 2^-35 to just under 4. The sign
        // and the fraction are kept from the draw.
        const std::uint64_t exponent = 1023 - 35 + (r >> 58) % 37;
        v[size++] = doubleOf((r & 0x800FFFFFFFFFFFFFU) | exponent << 52);
    }
    // 2^20 / 2^16 = 16 with no remainder, so every block here is full.
    const std::uint64_t doubleBlocks = doubleCount / blockSize16;
    Blocks p16(doubleBlocks);
    Blocks p24(doubleBlocks);
    Blocks p32(doubleBlocks);
    eachBlock(doubleBlocks, [&](unsigned mode, std::uint64_t b) {
        Buffer<std::int16_t> s16(blockSize16);
        Buffer<unsigned char> s24(3 * blockSize16);
        Buffer<std::int32_t> s32(blockSize16);
        const double *x = v.data + b * blockSize16;
        SI::toPcm16(x, s16.data, blockSize16);
        SI::toPcm24(x, s24.data, blockSize16);
        SI::toPcm32(x, s32.data, blockSize16);
        p16.at(mode, b) = digestOf(s16.data, 2 * blockSize16).value();
        p24.at(mode, b) = digestOf(s24.data, 3 * blockSize16).value();
        p32.at(mode, b) = digestOf(s32.data, 4 * blockSize16).value();
    });
    for (unsigned mode = 0; mode < modeCount; ++mode) {
        lines.add("toPcm16 double", mode, "", p16.joined(mode));
        lines.add("toPcm24 double", mode, "", p24.joined(mode));
        lines.add("toPcm32 double", mode, "", p32.joined(mode));
    }
}

#if defined(__FMA__)
// FmaReferenceCheck's digests: fma of its million random triples of each
// format (made to nearest) in each mode.
template <class T> void fmaTriples(Lines &lines)
{
    constexpr std::size_t count = 1000000;
    Buffer<T> t(3 * count);
    FmaTriples::Random random;
    // All triples are made before the first setMode, so every mode gets the same inputs.
    for (std::size_t i = 0; i < count; ++i)
        FmaTriples::triple(random, t[3 * i], t[3 * i + 1], t[3 * i + 2]);
    char what[16];
    sprintf(what, "fma %s", FmaTriples::Format<T>::name);
    for (unsigned mode = 0; mode < modeCount; ++mode) {
        setMode(mode);
        Digest d;
        for (std::size_t i = 0; i < count; ++i)
            d.addResult(bitsOf(SI::fma(t[3 * i], t[3 * i + 1], t[3 * i + 2])));
        // Reset in each pass, so the next instantiation also makes its triples to nearest.
        setMode(0);
        lines.add(what, mode, ", 1000000 triples", d);
    }
}
#endif

} // namespace

int run(int argc, char **argv)
{
    std::uint32_t step = 7;
    const char *files[8] = {};
    unsigned fileCount = 0;
    for (int i = 1; i < argc; ++i) {
        // atoi gives 0 for text that is no number, so such a step, like a missing or negative one,
        // falls through to the usage message.
        if (strcmp(argv[i], "--step") == 0 && i + 1 < argc && atoi(argv[i + 1]) > 0) {
            step = static_cast<std::uint32_t>(atoi(argv[++i]));
        } else if (strcmp(argv[i], "--digests") == 0 && i + 1 < argc && fileCount < 8) {
            files[fileCount++] = argv[++i];
        } else {
            printf("usage: DigestsTest [--step N] [--digests FILE]...\n");
            return 2;
        }
    }
    // Asked before any test runs, since the code under test may use instructions this CPU lacks.
    if (const char *missing = Runtime::missingFeature()) {
        printf("skipped: this CPU lacks %s\n", missing);
        return 77;
    }
    static Lines lines;
    functions(step, lines);
    halves(step, lines);
    pcm(step, lines);
#if defined(__FMA__)
    fmaTriples<float>(lines);
    fmaTriples<double>(lines);
#endif
    // Printed before any verdict, so the lines are there to read or keep even when the run fails.
    printf("%s", lines.text);

    int failed = 0;
    if (mismatches != 0) {
        printf("FAILED: %I64u array forms differ from their scalar forms\n", mismatches);
        failed = 1;
    }
    // With no digest file named there is no lookup, and the mismatches alone decide the result.
    if (fileCount != 0) {
        char *kept[8] = {};
        for (unsigned f = 0; f < fileCount; ++f)
            if ((kept[f] = Runtime::readFile(files[f])) == nullptr) {
                printf("FAILED: cannot read %s\n", files[f]);
                return 1;
            }
        for (char *line = lines.text; *line != 0;) {
            char *end = line;
            while (*end != '\n')
                ++end;
            // The line is cut off after its newline for strstr, so the whole line must occur in a
            // file, up to the end of its value. It may stand anywhere in any of them.
            const char saved = end[1];
            end[1] = 0; // the line with its newline
            bool found = false;
            for (unsigned f = 0; f < fileCount && !found; ++f)
                found = strstr(kept[f], line) != nullptr;
            if (!found) {
                printf("FAILED: %s", line);
                failed = 1;
            }
            // Put back before moving on: the zero would otherwise look like the end of the text
            // and stop the loop after the first line. For the last line the saved character is
            // that final zero.
            end[1] = saved;
            line = end + 1;
        }
        for (unsigned f = 0; f < fileCount; ++f)
            free(kept[f]);
    }
    if (failed == 0)
        printf("passed: every line in the digest files, every array form its scalar form's bits\n");
    return failed;
}

STDLIB_MSVC_ENTRY
