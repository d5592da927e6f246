#pragma once
// The game-side benchmarks' set-up: a data folder holding the shipped assets they need and an
// empty scene, and an engine readied on it the way the game readies one.

#include <filesystem>
#include <initializer_list>
#include <string>

#include "app/component_types.h"
#include "core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/files.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/physics_world.h"

namespace sc::bench {

/// A folder under the temp folder with the named folders of the shipped assets linked in and an
/// empty scene "scenes/bench.json"; removed at the end.
struct BenchData {
    std::filesystem::path root;
    BenchData(const std::string& name, std::initializer_list<const char*> shared)
        : root(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
        for (const char* folder : shared)
            std::filesystem::create_directory_symlink(std::filesystem::path(STUNTCAR_ASSETS) / folder,
                                                      root / folder);
        WriteAllTextAtomic(root / "scenes" / "bench.json", R"({ "name": "Bench" })");
    }
    ~BenchData() { std::filesystem::remove_all(root); }
};

/// Every component type, the events and the physics world on `engine`, with the empty scene
/// loaded under the name "Gameplay" (where the car's parts switch themselves on) and its first
/// frame of `dt` seconds run.
inline void StartBenchScene(Engine& engine, const BenchData& data, float dt) {
    Resources::SetRoot(data.root);
    RegisterComponentTypes();
    DeclareGameEvents(engine.events());
    PhysicsWorld::Current();
    engine.scenes().SetBuildList({{"Gameplay", "scenes/bench"}});
    engine.scenes().LoadScene(0);
    engine.Frame(dt);
}

}  // namespace sc::bench
