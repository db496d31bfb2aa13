// SPDX-License-Identifier: BSL-1.0
// x86-64's baseline level (SSE2, this unit): each rounding and lround over
// 4096 values in [-1000, 1000], scalar call by scalar call, ours (the SSE2
// sequences) against the standard functions as a baseline build gets them
// (a call, or g++'s inline floor, ceil and trunc), and the array forms; and
// the same loops built with SSE4.1 (BaselineSse41.cpp), whose one instruction
// is the limit. Built at -O2 (BaselineBench) and -O0 (BaselineBench-O0); the
// rows of one run compare with each other.
#define LEVEL Baseline
#include "BaselineLoops.h"
#include "BaselineRegister.h"

void registerLoopsSse41();

int main(int argc, char **argv)
{
    registerLoopsBaseline();
    registerLoopsSse41();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
