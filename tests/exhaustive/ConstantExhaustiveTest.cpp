// The algorithm that constant evaluation runs, called at run time on every
// binary32 input (or on every step-th one), against the instruction to nearest:
// the same bits, the NaNs of invalid operations included.
//
//   ConstantExhaustiveTest [--step N]
//
// Prints what it checked and the first mismatches; exits 1 on any mismatch.

#include "../FloatBits.h"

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

// Worker threads share out the binary32 bit patterns in blocks and compare, for each input, sqrt
// and round from the constant-evaluation code with the same calls through the public functions.
// They claim blocks from one atomic counter and add to shared totals; a mutex guards the short
// list of mismatches to print. The main thread checks the rounding mode before it starts them, and
// reads the results only after joining them all.
constexpr std::uint64_t inputCount = std::uint64_t{1} << 32;
constexpr std::uint64_t blockSize = std::uint64_t{1} << 22;

struct Mismatch {
    const char *operation;
    std::uint32_t input;
    std::uint32_t constant;
    std::uint32_t instruction;
};

std::atomic<std::uint64_t> nextBlock{0};
std::atomic<std::uint64_t> mismatches{0};
std::atomic<std::uint64_t> checked{0};
std::mutex shownMutex;
std::vector<Mismatch> shown;

// Every mismatch is counted, but only the first ten to arrive are kept, which need not be those
// with the lowest inputs.
void note(const char *operation, std::uint32_t x, std::uint32_t constant, std::uint32_t instruction)
{
    ++mismatches;
    const std::lock_guard<std::mutex> lock(shownMutex);
    if (shown.size() < 10)
        shown.push_back({operation, x, constant, instruction});
}

void work(std::uint32_t step)
{
    for (;;) {
        // The atomic increment gives each block to one worker. With 2^32 / 2^22 = 1024 blocks, a
        // worker that draws 1024 or more stops.
        const std::uint64_t block = nextBlock++;
        if (block >= inputCount / blockSize)
            return;
        std::uint64_t count = 0;
        // The index is 64 bits wide because the last block ends at 2^32, which a 32-bit index
        // would wrap past. Stepping restarts at each block: step 3 visits 4194303, then 4194304.
        for (std::uint64_t i = block * blockSize; i < (block + 1) * blockSize; i += step) {
            const auto x = static_cast<std::uint32_t>(i);
            const float f = fromBits(x);
            const std::uint32_t root = bitsOf(Stdlib::Intrinsics::sqrt(f));
            const std::uint32_t constantRoot = bitsOf(D::constantSqrt(f));
            // Comparing bits tells -0 from +0 and lets equal NaNs match, which a float comparison
            // would not.
            if (root != constantRoot)
                note("sqrt", x, constantRoot, root);
            const std::uint32_t rounded = bitsOf(Stdlib::Intrinsics::round(f));
            const std::uint32_t constantRounded = bitsOf(D::constantRound(f));
            if (rounded != constantRounded)
                note("round", x, constantRounded, rounded);
            ++count;
        }
        checked += count;
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::uint32_t step = 1;
    if (argc == 3 && std::strcmp(argv[1], "--step") == 0 && std::atoi(argv[2]) > 0) {
        step = static_cast<std::uint32_t>(std::atoi(argv[2]));
    } else if (argc != 1) {
        std::printf("usage: ConstantExhaustiveTest [--step N]\n");
        return 2;
    }
    // New threads inherit this thread's floating-point environment, so one check here covers the
    // workers.
    if (std::fegetround() != FE_TONEAREST) {
        std::printf("FAILED: the rounding mode is not to nearest\n");
        return 1;
    }
    // hardware_concurrency may return 0, which would start no worker and pass with nothing
    // checked.
    const unsigned workers = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i)
        threads.emplace_back(work, step);
    for (std::thread &t : threads)
        t.join();
    std::sort(shown.begin(), shown.end(),
              [](const Mismatch &a, const Mismatch &b) { return a.input < b.input; });
    for (const Mismatch &m : shown)
        std::printf("  %s: input 0x%08" PRIX32 " gave 0x%08" PRIX32 " as a constant, 0x%08" PRIX32
                    " from the instruction\n",
                    m.operation, m.input, m.constant, m.instruction);
    std::printf("constant sqrt and round against the instruction to nearest: %" PRIu64
                " inputs, %u workers, %" PRIu64 " mismatches\n",
                checked.load(), workers, mismatches.load());
    return mismatches == 0 ? 0 : 1;
}
