#pragma once
// The ghost of the best run: keeps the fastest finishing run of each level in the data folder
// ("ghost_Desert_03.replay": a replay with the car's path from the level's opening to the
// finish), and when the level is played again draws that run's car see-through, driving along
// on the clock of the new run's level. The finishing time compared is from the start of play
// (the end of the opening) to the finish. The
// preference "ShowGhost" (default 1) hides it while 0, read every frame. A damaged ghost file is
// logged and ignored. Lives on an object kept across scene loads.

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/replay.h"
#include "core/game_events.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace sc {

class GameObject;
class RunDriver;

class GhostKeeper final : public Component {
public:
    static inline Ref<GhostKeeper> Instance;

    /// How see-through the ghost is: its shapes' alpha is multiplied by this.
    static constexpr float kAlpha = 0.45f;

    /// Listens to the game's OnGameStateChanged asset.
    void Listen(OnGameStateChanged& event);
    /// The driver of the run and its command line, so that a kept run holds its presses too.
    void UseDriver(const RunDriver& driver, const CommandLine& options);

    /// The file a level's best run is kept in.
    static std::filesystem::path FileFor(const LevelChoice& level);

    /// For the run summary: "ghost": whether one was drawn, the best time, whether this run
    /// became the best.
    nlohmann::ordered_json ToJson() const;

    void Awake() override { Instance = this; }
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleGameStateChanged(GameState state);
    void BeginLevel();
    void KeepIfFaster();
    void Sample();

    OnGameStateChanged* event_ = nullptr;
    const RunDriver* driver_ = nullptr;
    std::optional<CommandLine> options_;
    std::optional<LevelChoice> level_;
    bool playing_ = false;              // keeping this run's path
    double levelStart_ = 0;             // game time the level's opening began
    std::optional<double> playBegan_;   // game time the player took the car
    int64_t steps_ = 0;                 // fixed steps since the opening
    GhostTrack run_;            // this run's path
    std::optional<Replay> best_;  // the run drawn
    Ref<GameObject> ghost_;
    bool shown_ = false;  // drawn at some moment of this level
    bool kept_ = false;   // this run became the best
};

}  // namespace sc
