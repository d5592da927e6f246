#pragma once
// Drives the car of a run through its driving controls at the start of every fixed step, from
// one source: a replay, the autopilot, or presses queued by the player loop; or follows the
// player, who drives the level's Inputs through the HUD's buttons (keys, controllers, pointer)
// and the respawn offer, noting each change as the presses that give it. Every change made or
// noted is kept with its fixed-step number, which is what a recording writes. Lives on an object kept across scene loads, created before the scenes so
// that it runs ahead of the car in every fixed step.

#include <cstdint>
#include <optional>
#include <vector>

#include "app/autopilot.h"
#include "app/driving_controls.h"
#include "app/replay.h"
#include "core/game_events.h"
#include "platform/engine/component.h"

namespace sc {

class RunDriver final : public Component {
public:
    /// Plays these events back; nothing else drives then.
    void PlayBack(std::vector<ReplayEvent> events);
    /// Lets the autopilot drive.
    void UseAutopilot() { autopilot_.emplace(); }
    /// A press or release from a device, applied at the start of the next fixed step.
    void Queue(DrivingControl control, bool pressed);
    /// Notes what the player does to the level's Inputs at the start of every fixed step, and
    /// takes the respawns the player asks for to the start of the next one, so that a playback
    /// does the same at the same steps.
    void FollowPlayer();
    /// Listens for respawns (the game's OnPlayerRespawned asset), which clear the controls.
    void Listen(OnPlayerRespawned& event);

    void FixedUpdate() override;
    void OnDestroy() override;

    /// Fixed steps run so far.
    int64_t steps() const { return step_; }
    /// Every change made, in order.
    const std::vector<ReplayEvent>& made() const { return made_; }

private:
    void Apply(const ReplayEvent& event);
    void DriveByAutopilot();
    void HandleRespawned();
    void NoteThePlayer();
    void NoteDrive(int gas, bool forward);

    // The controls of the level's Inputs as the car reads them.
    struct Held {
        int gas = 0;
        bool forward = false;
        bool frontLean = false;
        bool backLean = false;
        friend bool operator==(const Held&, const Held&) = default;
    };

    DrivingControls controls_;
    std::optional<Autopilot> autopilot_;
    std::vector<ReplayEvent> pending_;  // to play, in order
    size_t next_ = 0;
    std::vector<ReplayEvent> made_;
    OnPlayerRespawned* respawned_ = nullptr;
    int64_t step_ = 0;
    bool following_ = false;
    Ref<Inputs> followed_;  // the Inputs `seen_` belongs to
    Held seen_;             // the followed Inputs at the last step
};

}  // namespace sc
