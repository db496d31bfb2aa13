// SPDX-License-Identifier: BSL-1.0
// A table built at compile time, from C++14: every function is constexpr, and
// in a constant expression gives the bits the instruction gives at run time
// to nearest. Here the gains of a 16-step fader, sqrt of each step's share,
// rounded to 1/1024.
#include <Stdlib/Intrinsics>

#include <cstddef>
#include <cstdio>

namespace SI = Stdlib::Intrinsics;

constexpr std::size_t steps = 16;

struct Table {
    float gain[steps + 1];
};

constexpr Table makeTable()
{
    Table t{};
    for (std::size_t i = 0; i <= steps; ++i)
        t.gain[i] =
            SI::round(SI::sqrt(static_cast<float>(i) / static_cast<float>(steps)) * 1024.0F) /
            1024.0F;
    return t;
}

constexpr Table table = makeTable();
static_assert(table.gain[0] == 0.0F && table.gain[4] == 0.5F && table.gain[16] == 1.0F,
              "the table is computed at compile time");

int main()
{
    // The same bits at run time, where the instruction computes them.
    volatile float share = 2.0F / static_cast<float>(steps);
    const float gain = SI::round(SI::sqrt(share) * 1024.0F) / 1024.0F;
    std::printf("gain of step 2: %g, at run time %g\n", static_cast<double>(table.gain[2]),
                static_cast<double>(gain));
    return gain == table.gain[2] ? 0 : 1;
}
