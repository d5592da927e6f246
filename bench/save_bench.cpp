// Saving the progress record: unchanged (read the file, serialise, compare) and changed (plus the
// atomic write), for a record with star scores in 30 levels. Target: under 1 ms each.
//
//   build/release/bench/save_bench --benchmark_min_time=1

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/template.h"
#include "save/game_data_json.h"
#include "save/hub.h"
#include "save/save_components.h"
#include "save/save_manager.h"

namespace sc {
namespace {

// A game with a HUB whose record has three stars in each of the 30 levels, saved once, in a
// fresh data folder under $TMPDIR (or /tmp).
class SavedGame {
public:
    SavedGame() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/stuntcar-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        DataFolder::SetOverride(folder_);
        RegisterSaveComponents();
        hub_ = Instantiate(*Template::Load("core/hub")).GetComponent<HUB>();
        for (GameplayEnvironment environment : GameData::AvailableEnvironmentNames()) {
            if (environment == GameplayEnvironment::None) continue;
            hub_->database.SelectedEnvironment = environment;
            for (int level = 1; level <= 10; ++level)
                hub_->database.SetLevelStarScore("Level_" + std::to_string(level), 3);
        }
        SaveManager::SaveData("");
    }
    ~SavedGame() {
        DataFolder::SetOverride({});
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    HUB& hub() { return *hub_; }

private:
    Log::Capture quiet_;  // one line per save; kept out of the benchmark's output
    Engine engine_;
    std::filesystem::path folder_;
    HUB* hub_ = nullptr;
};

void BM_SaveUnchanged(benchmark::State& state) {
    SavedGame game;
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::SaveData(""));
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMicrosecond);

void BM_SaveChanged(benchmark::State& state) {
    SavedGame game;
    for (auto _ : state) {
        ++game.hub().database.cash;
        benchmark::DoNotOptimize(SaveManager::SaveData(""));
    }
}
BENCHMARK(BM_SaveChanged)->Unit(benchmark::kMicrosecond);

void BM_Serialise(benchmark::State& state) {
    SavedGame game;
    for (auto _ : state) benchmark::DoNotOptimize(GameDataJson::Write(game.hub().database));
}
BENCHMARK(BM_Serialise)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    SavedGame game;
    for (auto _ : state) SaveManager::LoadData(game.hub().database, game.hub().default_data);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// Reading a save whose star table holds Arg(0) level keys: a real player's file has tens, a
// hostile one hundreds of thousands; the read grows as n log n.
void BM_ReadLargeTable(benchmark::State& state) {
    GameData record;
    ScoreHolder& stars = record.TotalStarScore.GetOrAdd(GameplayEnvironment::Desert);
    std::vector<NameIntDictionary::Entry> entries;  // distinct keys, added without a search each
    for (int64_t i = 0; i < state.range(0); ++i) entries.emplace_back("Level_" + std::to_string(i), 3);
    stars.LevelScore = NameIntDictionary::FromDistinctEntries(std::move(entries));
    const std::string text = GameDataJson::Write(record);
    const Log::Capture quiet;
    for (auto _ : state) {
        GameData read;
        benchmark::DoNotOptimize(GameDataJson::Read(text, "GameData.json", read));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadLargeTable)->Arg(30)->Arg(3000)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sc

BENCHMARK_MAIN();
