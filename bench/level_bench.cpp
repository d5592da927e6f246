// A level of the piece library with 300 breakable props, 60 coin spawners and 10 checkpoints
// along an 800 m road, with the player's car driven over it at full gas:
//   - one fixed step against the same bodies (every collider of the level, copied pose for
//     pose) and the benchmarks' raw car on Bullet alone, in the same run: "level_step_ratio R";
//   - building the level copy from its (parsed) template: BM_BuildLevel;
//   - a respawn that puts 50 broken props back: BM_Respawn50Props.
//
//   level_bench --benchmark_repetitions=5    the benchmarks and the ratio (best runs)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/component_types.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "level/level_items_container.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/template.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "bench_scene.h"
#include "raw_level.h"
#include "ratio_against_raw.h"
#include "vehicle/inputs.h"

namespace sc::bench {
namespace {

constexpr int kProps = 300, kSpawners = 60, kCheckpoints = 10, kRespawned = 50;
const char* const kPropKinds[] = {"Box", "Barrel", "Pillar", "BoxStack"};

// The level file: 17 road pieces, and the props beside the lane so that the car passes them.
std::string LevelText() {
    nlohmann::json children = nlohmann::json::array();
    auto piece = [&](const std::string& path, const std::string& name, float x, float y, float z) {
        children.push_back({{"template", "pieces/" + path}, {"name", name}, {"position", {x, y, z}}});
    };
    piece("start", "Start", 0, 0, 5);
    for (int i = 0; i < 17; ++i) piece("track/road_48", "Road" + std::to_string(i), 0, 0, -24.0f + 48 * i);
    for (int i = 0; i < kProps; ++i)
        piece(std::string("props/") + kPropKinds[i % 4], "Prop" + std::to_string(i), i % 2 ? 4.2f : -4.2f,
              0, 10 + i * 2.5f);
    for (int i = 0; i < kSpawners; ++i) piece("coin_spawner", "Coins" + std::to_string(i), 0, 0, 12 + i * 12.5f);
    for (int i = 0; i < kCheckpoints; ++i)
        piece("checkpoint", "Checkpoint" + std::to_string(i), 0, 1.5f, 50 + i * 70.0f);
    piece("finish", "Finish", 0, 0, 790);
    const nlohmann::json level = {
        {"template", "pieces/level_root"}, {"name", "BenchLevel"},
        {"fields", {{"@:LevelItemsContainer", {{"start_pos", "@Start/Point"}, {"final_pos", "@Finish"}}}}},
        {"children", children}};
    return level.dump();
}

// Where the bench level is written, beside the shipped pieces and cars.
void WriteBenchLevel(const BenchData& data) {
    std::filesystem::create_directories(data.root / "levels");
    WriteAllTextAtomic(data.root / "levels" / "bench.json", LevelText());
}

struct LevelScene {
    Log::Capture quiet;  // the level's log lines stay out of the timings' output
    BenchData data{"stuntcar-level-bench", {"pieces", "animations", "materials", "vehicles"}};
    Engine engine;
    const Template* level = nullptr;
    GameObject* copy = nullptr;
    Rigidbody* car = nullptr;

    explicit LevelScene(bool withCar) {
        WriteBenchLevel(data);
        StartBenchScene(engine, data, kDt);
        level = Template::Load("levels/bench");
        copy = &Instantiate(*level);
        // As the game manager does: the finish-area effects wait for the finish.
        copy->GetComponent<LevelItemsContainer>()->SetQualityPreference(EnvironmentLight{});
        if (!withCar) return;
        // A game manager in play, so that picked coins fly off and switch themselves off as in
        // the game (with no HUD here they land where they were picked up).
        GameObject::Create("GameManager").AddComponent<GameManager>()._currentGameState = GameState::GamePlay;
        GameObject::Create("Inputs").AddComponent<Inputs>().gas_input(true);
        GameObject& body = Instantiate(*Template::Load("vehicles/rocket_car_red"),
                                       Vec3(0, 1.5f, kCarStart.z), Quat(1, 0, 0, 0));
        car = body.GetComponent<Rigidbody>();
    }
};

__attribute__((noinline)) void StepLevel(LevelScene& s) {
    if (s.car->position().z > kTrackEnd) s.car->SetPosition(Vec3(0, 1.5f, kCarStart.z));
    s.engine.Frame(kDt);
}

void BM_LevelStep(benchmark::State& state) {
    LevelScene scene(true);
    for (int i = 0; i < kSettleSteps; ++i) StepLevel(scene);
    for (auto _ : state) StepLevel(scene);
    benchmark::DoNotOptimize(scene.car->position());
    state.counters["car_z"] = scene.car->position().z;
}

void BM_RawLevelStep(benchmark::State& state) {
    const LevelScene ours(false);
    RawLevel scene(ours.engine);
    for (int i = 0; i < kSettleSteps; ++i) StepRaw(scene);
    for (auto _ : state) StepRaw(scene);
    benchmark::DoNotOptimize(scene.wheelHits);
    state.counters["bodies"] = scene.bodies;
}

void BM_BuildLevel(benchmark::State& state) {
    LevelScene scene(false);
    Engine::Current().DestroyImmediate(*scene.copy);
    scene.engine.Frame(kDt);
    for (auto _ : state) {
        GameObject& copy = Instantiate(*scene.level);
        state.PauseTiming();
        Engine::Current().DestroyImmediate(copy);
        scene.engine.Frame(kDt);
        state.ResumeTiming();
    }
    state.counters["objects"] = double(scene.engine.Objects().size());
}

void BM_Respawn50Props(benchmark::State& state) {
    LevelScene scene(false);
    LevelItemsContainer& container = *scene.copy->GetComponent<LevelItemsContainer>();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kRespawned; ++i)
            container.AddPropItem(PropType::Box, std::make_shared<PropItemCoordinate>(
                                                     Vec3(8, 0, 10 + i * 15.0f), Quat(1, 0, 0, 0), Vec3(1)));
        state.ResumeTiming();
        container.RespawnPropItems();
        state.PauseTiming();
        for (const Ref<GameObject>& prop : container.RetrievedProps)
            if (GameObject* object = prop.get()) Engine::Current().DestroyImmediate(*object);
        container.RetrievedProps.clear();
        scene.engine.Frame(kDt);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RawLevelStep)->Name("BM_RawBulletStep")->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Respawn50Props)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace sc::bench

int main(int argc, char** argv) {
    return sc::bench::RunAgainstRaw(argc, argv, "level_step", "BM_LevelStep", "level");
}
