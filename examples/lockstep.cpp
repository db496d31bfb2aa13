// SPDX-License-Identifier: BSL-1.0
// A lockstep game's checksum of its state: every peer sums the same positions
// and must get the same bits, whatever its CPU, compiler or flags. sum gives
// one documented order everywhere at the speed of the packed loop; a plain
// loop gives one order too, but one addition at a time.
#include <Stdlib/Intrinsics>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

namespace SI = Stdlib::Intrinsics;

int main()
{
    // Positions that cancel: a large coordinate, a small step, the large one
    // back. In index order the steps vanish into the large values; in
    // sum's lanes the large values meet and cancel first.
    std::vector<float> positions;
    for (int i = 0; i < 1000; ++i) {
        positions.push_back(i % 2 == 0 ? 1e8F : -1e8F);
        positions.push_back(1.0F);
    }
    const float total = SI::sum(positions.data(), positions.size());
    float plain = 0.0F;
    for (float p : positions)
        plain += p;
    std::printf("sum %a, the plain loop %a\n", static_cast<double>(total),
                static_cast<double>(plain));
    // The even lanes hold the large values, +1e8 in one half and -1e8 in the
    // other, which cancel exactly when the lanes are added pairwise; the odd
    // lanes hold the steps: 1000 ones, exactly.
    if (total != 1000.0F) {
        std::printf("wrong: the order gives 1000\n");
        return 1;
    }
    return 0;
}
