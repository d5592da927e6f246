#pragma once
// The comparison both physics benchmarks make: one of our steps against the raw-Bullet step of
// the same level, run in the same process, with the ratio printed as a line scripts can read.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_level.h"

namespace sc::bench {

constexpr int kSettleSteps = 300;  ///< steps before timing, so the props have come to rest

inline void BM_RawBulletStep(benchmark::State& state) {
    RawScene scene;
    for (int i = 0; i < kSettleSteps; ++i) StepRaw(scene);
    for (auto _ : state) StepRaw(scene);
    benchmark::DoNotOptimize(scene.wheelHits);
}

// Prints the benchmarks as usual and keeps each one's best CPU time per step (over
// --benchmark_repetitions, which other work on the machine only ever slows down).
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> microseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name().substr(0, run.benchmark_name().find('/'));
            auto [it, added] = microseconds.emplace(name, run.GetAdjustedCPUTime());
            if (!added) it->second = std::min(it->second, run.GetAdjustedCPUTime());
        }
    }
};

/// Runs the benchmarks named on the command line, then prints "<label>_us <ours> ... raw ..."
/// and "<label>_ratio R" for the benchmark `ours` against `rawName` (BM_RawBulletStep).
inline int RunAgainstRaw(int argc, char** argv, const char* label, const char* ours,
                         const char* oursName, const char* rawName = "BM_RawBulletStep") {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& us = reporter.microseconds;
    const auto mine = us.find(ours);
    const auto raw = us.find(rawName);
    if (mine != us.end() && raw != us.end() && raw->second > 0) {
        std::printf("%s_us %s %.2f raw %.2f\n", label, oursName, mine->second, raw->second);
        std::printf("%s_ratio %.3f\n", label, mine->second / raw->second);
    }
    return 0;
}

}  // namespace sc::bench
