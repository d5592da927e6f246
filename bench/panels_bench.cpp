// What the in-level panels cost a frame: the UI draw list of the gameplay scene (every panel
// layout loaded, only the state's overlay drawn) and one whole engine frame with the panel on
// screen, for the HUD in play and for each panel.
//
//   panels_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include "app/component_types.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/template.h"
#include "platform/input/screen.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui_draw_list.h"
#include "save/hub.h"

namespace sc::bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The gameplay scene of City level 1 in a throwaway data folder, held in one game state.
struct PanelScene {
    Log::Capture quiet;
    std::filesystem::path data = std::filesystem::temp_directory_path() / "stuntcar-panels-bench";
    Engine engine;

    explicit PanelScene(GameState state) {
        std::filesystem::create_directories(data);
        DataFolder::SetOverride(data);
        Resources::SetRoot(STUNTCAR_ASSETS);
        Screen::SetSize(1920, 1080);
        RegisterComponentTypes();
        DeclareGameEvents(engine.events());
        PhysicsWorld::Current();
        engine.scenes().SetBuildList({{"Gameplay", "scenes/gameplay"}});
        Instantiate(*Template::Load("core/long_lived"));
        HUB::Instance()->database.SelectedEnvironment = GameplayEnvironment::City;
        engine.scenes().LoadScene(0);
        for (int i = 0; i < 300; ++i) engine.Frame(kFrame);  // through the countdown
        GameManager::Instance->SetGameState(state);
        engine.Frame(kFrame);
    }
    ~PanelScene() {
        DataFolder::SetOverride({});
        std::filesystem::remove_all(data);
    }
};

const GameState kStates[] = {GameState::GamePlay, GameState::Paused, GameState::LevelComplete,
                             GameState::Respawn, GameState::LevelFail};

void BM_UiDrawList(benchmark::State& state) {
    const GameState shown = kStates[state.range(0)];
    PanelScene scene(shown);
    size_t commands = 0;
    for (auto _ : state) {
        const std::vector<UiDrawCommand> list = BuildUiDrawList();
        commands = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.SetLabel(std::string(EnumName(shown)));
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_UiDrawList)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_FrameWithOverlay(benchmark::State& state) {
    const GameState shown = kStates[state.range(0)];
    PanelScene scene(shown);
    for (auto _ : state) scene.engine.Frame(kFrame);
    state.SetLabel(std::string(EnumName(shown)));
}
BENCHMARK(BM_FrameWithOverlay)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sc::bench

BENCHMARK_MAIN();
