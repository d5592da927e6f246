#pragma once
// Drives the car of a run through its driving controls at the start of every fixed step, from
// one source: a replay, the autopilot, or presses queued by the player loop from the keyboard
// and controllers. Every change it makes is kept with its fixed-step number, which is what a
// recording writes. Lives on an object kept across scene loads, created before the scenes so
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
    void HandleRespawned() { controls_.Forget(); }

    DrivingControls controls_;
    std::optional<Autopilot> autopilot_;
    std::vector<ReplayEvent> pending_;  // to play, in order
    size_t next_ = 0;
    std::vector<ReplayEvent> made_;
    OnPlayerRespawned* respawned_ = nullptr;
    int64_t step_ = 0;
};

}  // namespace sc
