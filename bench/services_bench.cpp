// What the services cost the main thread. An analytics event is handed to the service thread
// (LogEvent) instead of being appended to the file in the frame (the synchronous append it is
// compared with); and the per-frame move of the service clock, with two idle service threads,
// free-running (the window) and in lockstep (headless runs). Target: an event and a frame's
// clock each well under 10 microseconds.
//
//   build/release/bench/services_bench --benchmark_min_time=1

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/analytics/analytics_services.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

std::filesystem::path BenchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/stuntcar-bench-XXXXXX";
    if (::mkdtemp(pattern.data())) return pattern;
    return std::filesystem::temp_directory_path();
}

void BM_AnalyticsEventOnTheServiceThread(benchmark::State& state) {
    const auto folder = BenchFolder();
    ServiceClock::SetLockstep(false);
    AnalyticsServices::Settings settings;
    settings.analytics.eventsFile = folder / "events.jsonl";
    AnalyticsServices services(settings);
    services.analytics.SetCollectionEnabled(true);
    int level = 0;
    for (auto _ : state)
        services.analytics.LogEvent("Level_3_CheckPoint",
                                    {{"Beach_CheckPoint_Level", "CheckPoint_" + std::to_string(++level % 9)}});
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyticsEventOnTheServiceThread);

void BM_AnalyticsEventAppendedInTheFrame(benchmark::State& state) {
    const auto file = BenchFolder() / "events.jsonl";
    int level = 0;
    for (auto _ : state) {
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << R"({"time":"2026-12-24T17:30:01.250Z","name":"Level_3_CheckPoint","parameters":)"
            << R"({"Beach_CheckPoint_Level":"CheckPoint_)" << ++level % 9 << "\"}}\n";
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyticsEventAppendedInTheFrame);

void BM_ServiceClockPerFrame(benchmark::State& state) {
    const bool lockstep = state.range(0) != 0;
    ServiceClock::SetLockstep(lockstep);
    ServiceThread ads("Ads");
    ServiceThread analytics("Analytics");
    double now = 0;
    for (auto _ : state) ServiceClock::Advance(now += 1.0 / 60);
    ServiceClock::SetLockstep(false);
    state.SetLabel(lockstep ? "lockstep" : "free-running");
}
BENCHMARK(BM_ServiceClockPerFrame)->Arg(0)->Arg(1);

}  // namespace
}  // namespace sc

BENCHMARK_MAIN();
