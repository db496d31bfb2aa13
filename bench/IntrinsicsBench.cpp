// SPDX-License-Identifier: BSL-1.0
// Stdlib::Intrinsics against the standard library and against the bare
// instruction, in loop throughput and in latency. Prints Google Benchmark's
// figures, then a table of each candidate's time per operation as a ratio to
// ours, all measured in this run (the fastest of the repetitions).
//
// Built at -O2 -msse4.1 with loops aligned to 64 bytes and auto-vectorisation
// off, except for the candidates of Vectorised.cpp, Debug.cpp and UserLoops.cpp,
// each built with its own flags.

#include "../tests/codegen/OneLevel.h"
#include "Candidates.h"
#include "Operations.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<Candidate> scalarCandidates()
{
    constexpr Domain root = Domain::nonNegative;
    constexpr Domain any = Domain::signedValues;
    return {
        candidate<float, oursSqrt, root>("float sqrt", "Stdlib::Intrinsics::sqrt"),
        candidate<float, bareSqrt, root>("float sqrt", "bare SQRTSS (the limit)"),
        candidate<float, stdSqrt, root>("float sqrt", "std::sqrt"),
        candidate<float, oursRound, any>("float round", "Stdlib::Intrinsics::round"),
        candidate<float, bareRound, any>("float round", "bare ROUNDSS $8 (the limit)"),
        candidate<float, stdRound, any>("float round", "std::round"),
        candidate<float, stdNearbyint, any>("float round", "std::nearbyint"),
        candidate<float, stdRint, any>("float round", "std::rint"),
        candidate<float, cRoundeven, any>("float round", "roundevenf"),
        candidate<double, oursSqrt, root>("double sqrt", "Stdlib::Intrinsics::sqrt"),
        candidate<double, bareSqrt, root>("double sqrt", "bare SQRTSD (the limit)"),
        candidate<double, stdSqrt, root>("double sqrt", "std::sqrt"),
        candidate<double, oursRound, any>("double round", "Stdlib::Intrinsics::round"),
        candidate<double, bareRound, any>("double round", "bare ROUNDSD $8 (the limit)"),
        candidate<double, stdRound, any>("double round", "std::round"),
        candidate<double, stdNearbyint, any>("double round", "std::nearbyint"),
        candidate<double, stdRint, any>("double round", "std::rint"),
        candidate<double, cRoundeven, any>("double round", "roundeven"),
    };
}

// Each other rounding: ours, the bare instruction with its immediate, and the
// standard function.
template <class T> void addRoundings(std::vector<Candidate> &all, const char *type)
{
    constexpr Domain any = Domain::signedValues;
    addGroup<T, oursFloor, bareRounding<9>, stdFloor, any>(all, type, "floor",
                                                           "bare ROUND $9 (the limit)");
    addGroup<T, oursCeil, bareRounding<10>, stdCeil, any>(all, type, "ceil",
                                                          "bare ROUND $10 (the limit)");
    addGroup<T, oursTrunc, bareRounding<11>, stdTrunc, any>(all, type, "trunc",
                                                            "bare ROUND $11 (the limit)");
    addGroup<T, oursNearbyint, bareRounding<12>, stdNearbyint, any>(all, type, "nearbyint",
                                                                    "bare ROUND $12 (the limit)");
    addGroup<T, oursRint, bareRounding<4>, stdRint, any>(all, type, "rint",
                                                         "bare ROUND $4 (the limit)");
}

// The conversions: ours, the bare instruction (for lround the shortest
// branchless sequence, the limit) and the standard function, built with the
// default flags (errno on).
template <class T> void addConversions(std::vector<Candidate> &all, const char *type)
{
    namespace SI = Stdlib::Intrinsics;
    addConversionGroup<T, long, SI::lrint, oneLevelLrint<long>, std::lrint>(
        all, type, "lrint", "bare CVTS?2SI (the limit)");
    addConversionGroup<T, long long, SI::llrint, oneLevelLrint<long long>, std::llrint>(
        all, type, "llrint", "bare CVTS?2SI (the limit)");
    addConversionGroup<T, long, SI::lround, oneLevelLround<long>, std::lround>(
        all, type, "lround", "bare five-instruction sequence (the limit)");
    addConversionGroup<T, long long, SI::llround, oneLevelLround<long long>, std::llround>(
        all, type, "llround", "bare five-instruction sequence (the limit)");
}

// Keeps the fastest repetition of each benchmark and prints the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Candidate> candidates) : candidates_(std::move(candidates))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const double ns = run.GetAdjustedRealTime() / operationsPerIteration;
            auto found = fastest_.find(run.run_name.function_name);
            if (found == fastest_.end() || ns < found->second)
                fastest_[run.run_name.function_name] = ns;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf(
            "\nTime per operation, and its ratio to ours in this run (> 1: slower than ours)\n");
        const char *group = "";
        double oursThroughput = 0;
        double oursLatency = 0;
        for (const Candidate &c : candidates_) {
            if (fastest_.count(name(c, "throughput")) == 0)
                continue; // left out by --benchmark_filter
            const double t = time(c, "throughput");
            const bool timed = c.latency != nullptr && fastest_.count(name(c, "latency")) != 0;
            const double l = timed ? time(c, "latency") : 0;
            if (std::string(group) != c.group) {
                group = c.group;
                oursThroughput = t;
                oursLatency = l;
                std::printf("\n%-40s %13s %6s %13s %6s\n", group, "throughput", "ratio", "latency",
                            "ratio");
            }
            std::printf("  %-38s %10.3f ns %6.2f", c.name, t, t / oursThroughput);
            if (timed)
                std::printf(" %10.3f ns %6.2f", l, l / oursLatency);
            std::printf("\n");
        }
    }

    static std::string name(const Candidate &c, const char *loop)
    {
        return std::string(c.group) + "/" + loop + "/" + c.name;
    }

private:
    double time(const Candidate &c, const char *loop) const
    {
        const auto found = fastest_.find(name(c, loop));
        return found == fastest_.end() ? 0 : found->second;
    }

    std::vector<Candidate> candidates_;
    std::map<std::string, double> fastest_;
};

} // namespace

int main(int argc, char **argv)
{
    std::vector<Candidate> candidates = scalarCandidates();
    addRoundings<float>(candidates, "float");
    addRoundings<double>(candidates, "double");
    addConversions<float>(candidates, "float");
    addConversions<double>(candidates, "double");
    for (auto more : {vectorisedCandidates, debugCandidates, userLoopCandidates})
        for (const Candidate &c : more())
            candidates.push_back(c);
    __builtin_cpu_init();
    if (__builtin_cpu_supports("fma"))
        for (const Candidate &c : fmaCandidates())
            candidates.push_back(c);
    else
        std::printf("this CPU lacks FMA3: the fma rows are left out\n");

    for (const Candidate &c : candidates) {
        benchmark::RegisterBenchmark(RatioReporter::name(c, "throughput").c_str(), c.throughput)
            ->Repetitions(5);
        if (c.latency != nullptr)
            benchmark::RegisterBenchmark(RatioReporter::name(c, "latency").c_str(), c.latency)
                ->Repetitions(5);
    }

    // Repetitions in random order by default, so that a noisy moment on a shared
    // machine costs every candidate alike; flags given on the command line win.
    std::vector<char *> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    argc = static_cast<int>(args.size());
    argv = args.data();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(candidates);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
