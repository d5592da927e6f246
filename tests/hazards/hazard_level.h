#pragma once
// A test level of the hazards played in-process as level 1 of an environment, with the
// autopilot driving as in a headless run and the run's counter of hazard hits.

#include <string>

#include "app/hazard_hit_recorder.h"
#include "app/run_driver.h"
#include "core/gameplay_world.h"
#include "platform/engine/event_asset_registry.h"

namespace sc::test {

class HazardLevel {
public:
    /// Plays "levels/test/<name>" in place of level 1 of the environment.
    explicit HazardLevel(const std::string& name,
                         GameplayEnvironment environment = GameplayEnvironment::Beach) {
        EventAssetRegistry& events = world.engine.events();
        GameObject& runner = GameObject::Create("HazardLevelRunner");
        DontDestroyOnLoad(runner);
        driver = &runner.AddComponent<RunDriver>();
        driver->UseAutopilot();
        driver->Listen(*events.Get<OnPlayerRespawned>("OnPlayerRespawned"));
        hits = &runner.AddComponent<HazardHitRecorder>();
        hits->Listen(*events.Get<OnHazardHit>("OnHazardHit"),
                     *events.Get<OnUserHitObstacle>("OnUserHitObstacle"));

        world.record().SelectedEnvironment = environment;
        world.record().SetLevelToLoad(1);
        world.engine.scenes().LoadScene(3);
        const Template* level = Template::Load("levels/test/" + name);
        if (!level) ADD_FAILURE() << "no test level " << name;
        world.game().EnvironmentItems.LevelPrefabs.Find(environment)->ObjectItem.at(0) =
            TemplateRef(level);
        world.engine.Frame(GameplayWorld::kFrame);
    }

    /// Hits counted so far of one hazard kind.
    int Hits(const std::string& kind) const {
        const auto found = hits->hits().find(kind);
        return found == hits->hits().end() ? 0 : found->second;
    }
    GameState state() { return world.game().GetGameState(); }
    int fails() const { return 3 - GameManager::Instance->fail_counter; }
    int Count(GameState state) const {
        const auto all = world.log->states();
        return static_cast<int>(std::count(all.begin(), all.end(), state));
    }

    GameplayWorld world;
    RunDriver* driver = nullptr;
    HazardHitRecorder* hits = nullptr;
};

}  // namespace sc::test
