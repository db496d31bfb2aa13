// SPDX-License-Identifier: BSL-1.0
// The other forms against the scalar instruction on every binary32 input (or on
// every step-th one), bit for bit, the NaNs of invalid operations included:
//   --constant  the algorithm that constant evaluation runs, called at run
//               time, to nearest;
//   --array     the array forms, a block at a time, in each of the four
//               rounding modes (to nearest only with --nearest-only).
//
// --slice K/N checks the K-th of N equal parts of those inputs and modes
// (from 0): a part of the run that CTest runs beside the others.
//
//   FormsTest --constant|--array [--nearest-only] [--step N] [--slice K/N]
//
// Prints what it checked and the first mismatches; exits 1 on any mismatch.

#include "../FloatBits.h"
#include "../Roundings.h"
#include "Progress.h"

#include <Stdlib/Intrinsics>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace FloatBits;
namespace D = Stdlib::Intrinsics::detail;

constexpr std::uint64_t inputCount = std::uint64_t{1} << 32;
constexpr std::uint64_t blockSize = std::uint64_t{1} << 22;

struct Mismatch {
    const char *operation;
    const char *mode;
    std::uint32_t input;
    std::uint32_t form;
    std::uint32_t instruction;
};

std::atomic<std::uint64_t> nextTask{0};
std::atomic<std::uint64_t> mismatches{0};
std::atomic<std::uint64_t> checked{0};
std::mutex shownMutex;
std::vector<Mismatch> shown;

void note(const char *operation, const Mode &m, std::uint32_t x, std::uint32_t form,
          std::uint32_t instruction)
{
    ++mismatches;
    const std::lock_guard<std::mutex> lock(shownMutex);
    if (shown.size() < 10)
        shown.push_back({operation, m.name, x, form, instruction});
}

struct Options {
    bool array = false;
    std::size_t modes = 1;
    std::uint32_t step = 1;
    unsigned slice = 0;
    unsigned slices = 1;
};

constexpr std::uint64_t blocks = inputCount / blockSize;
// The slice's tasks, a block in a mode each: [first, last).
std::uint64_t firstTask(const Options &options)
{
    return blocks * options.modes * options.slice / options.slices;
}
std::uint64_t lastTask(const Options &options)
{
    return blocks * options.modes * (options.slice + 1) / options.slices;
}

const std::vector<Roundings::Rounding<float>> roundings = Roundings::all<float>();

void checkConstant(const Mode &m, std::uint64_t first, std::uint32_t step)
{
    for (std::uint64_t i = first; i < first + blockSize; i += step) {
        const auto x = static_cast<std::uint32_t>(i);
        const float f = fromBits(x);
        const std::uint32_t root = bitsOf(Stdlib::Intrinsics::sqrt(f));
        const std::uint32_t constantRoot = bitsOf(D::constantSqrt(f));
        if (root != constantRoot)
            note("constant sqrt", m, x, constantRoot, root);
    }
    for (std::size_t r = 0; r < roundings.size(); ++r)
        Roundings::withForms<float>(r, [&](auto ours, auto constant, auto /*array*/) {
            for (std::uint64_t i = first; i < first + blockSize; i += step) {
                const auto x = static_cast<std::uint32_t>(i);
                const std::uint32_t rounded = bitsOf(ours(fromBits(x)));
                const std::uint32_t constantRounded = bitsOf(constant(fromBits(x)));
                if (rounded != constantRounded)
                    note(roundings[r].name, m, x, constantRounded, rounded);
            }
        });
}

// Each array form against its scalar form, on a block a slice at a time that
// stays in the cache; its flags, which the array test checks, are left out here.
void checkArray(const Mode &m, std::uint64_t first, std::uint32_t step, std::vector<float> &in,
                std::vector<float> &out)
{
    constexpr std::size_t slice = 1 << 14;
    in.clear();
    for (std::uint64_t i = first; i < first + blockSize; i += step)
        in.push_back(fromBits(static_cast<std::uint32_t>(i)));
    out.resize(in.size());
    for (std::size_t start = 0; start < in.size(); start += slice) {
        const std::size_t n = std::min(slice, in.size() - start);
        const float *const x = in.data() + start;
        float *const y = out.data() + start;
        Stdlib::Intrinsics::sqrt(x, y, n);
        for (std::size_t i = 0; i < n; ++i)
            if (bitsOf(y[i]) != bitsOf(Stdlib::Intrinsics::sqrt(x[i])))
                note("array sqrt", m, bitsOf(x[i]), bitsOf(y[i]),
                     bitsOf(Stdlib::Intrinsics::sqrt(x[i])));
        for (std::size_t r = 0; r < roundings.size(); ++r) {
            roundings[r].array(x, y, n);
            Roundings::withForms<float>(r, [&](auto ours, auto /*constant*/, auto /*array*/) {
                for (std::size_t i = 0; i < n; ++i)
                    if (bitsOf(y[i]) != bitsOf(ours(x[i])))
                        note(roundings[r].name, m, bitsOf(x[i]), bitsOf(y[i]), bitsOf(ours(x[i])));
            });
        }
    }
}

void work(const Options &options)
{
    std::vector<float> in;
    std::vector<float> out;
    int current = -1;
    for (;;) {
        const std::uint64_t task = firstTask(options) + nextTask++;
        if (task >= lastTask(options))
            break;
        const Mode &m = modes[task / blocks];
        if (m.mode != current) {
            std::fesetround(m.mode);
            current = m.mode;
        }
        const std::uint64_t first = task % blocks * blockSize;
        if (options.array)
            checkArray(m, first, options.step, in, out);
        else
            checkConstant(m, first, options.step);
        checked += (blockSize + options.step - 1) / options.step;
    }
    std::fesetround(FE_TONEAREST);
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    bool chosen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--constant") == 0 || std::strcmp(argv[i], "--array") == 0) {
            options.array = argv[i][2] == 'a';
            options.modes = options.array ? sizeof modes / sizeof modes[0] : 1;
            chosen = true;
        } else if (std::strcmp(argv[i], "--nearest-only") == 0) {
            options.modes = 1;
        } else if (std::strcmp(argv[i], "--step") == 0 && i + 1 < argc &&
                   std::atoi(argv[i + 1]) > 0) {
            options.step = static_cast<std::uint32_t>(std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--slice") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%u/%u", &options.slice, &options.slices) == 2 &&
                   options.slice < options.slices) {
            ++i;
        } else {
            chosen = false;
            break;
        }
    }
    if (!chosen) {
        std::printf(
            "usage: FormsTest --constant|--array [--nearest-only] [--step N] [--slice K/N]\n");
        return 2;
    }
    const unsigned workers = Progress::workers();
    Progress::run(workers, options.array ? "array forms" : "constant algorithm", nextTask,
                  lastTask(options) - firstTask(options), [&options] { work(options); });
    std::sort(shown.begin(), shown.end(),
              [](const Mismatch &a, const Mismatch &b) { return a.input < b.input; });
    for (const Mismatch &m : shown)
        std::printf("  %s, %s: input 0x%08" PRIX32 " gave 0x%08" PRIX32
                    ", the scalar form 0x%08" PRIX32 "\n",
                    m.operation, m.mode, m.input, m.form, m.instruction);
    std::printf("%s sqrt and the six roundings against the scalar forms: %" PRIu64
                " inputs in %zu rounding modes, slice %u of %u: %" PRIu64
                " checked, %u workers, %" PRIu64 " mismatches\n",
                options.array ? "array" : "constant",
                (inputCount + options.step - 1) / options.step, options.modes, options.slice + 1,
                options.slices, checked.load(), workers, mismatches.load());
    return mismatches == 0 ? 0 : 1;
}
