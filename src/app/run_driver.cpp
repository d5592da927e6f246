/*
 * Applies every change of the driving controls at a fixed step and logs it with that step's
 * number. In FixedUpdate, events due from pending_ go first, then the autopilot's choice, then
 * whatever the player changed on the Inputs since the last step. All three pass through Apply,
 * which adds to made_, so the log has the same form PlayBack takes.
 */
#include "app/run_driver.h"

#include <cmath>

#include "core/game_manager.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/car_controller.h"

namespace sc {
namespace {

CarObservation Observe() {
    CarObservation seen;
    const GameManager* game = GameManager::Instance.get();
    if (game) seen.state = game->GetGameState();
    const CarController* car = CarController::Instance.get();
    if (!car) return seen;
    const Transform& body = car->transform();
    seen.inAir = car->is_in_air;
    // The height of the forward vector is the sine of the pitch: 0.5 gives 30 degrees. Rounding
    // can push it just past 1, where asin would return NaN, hence the clamp.
    seen.noseUpDegrees = std::asin(Mathf::Clamp(body.forward().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    seen.upsideDown = body.up().y < 0;
    // Turning about +x brings the nose down.
    if (car->rigid) seen.noseUpRate = -car->rigid->angularVelocity().x * Mathf::Rad2Deg;
    return seen;
}

}  // namespace

// Events must be in ascending step order, because FixedUpdate stops at the first one not yet due.
// step_ is not reset here.
void RunDriver::PlayBack(std::vector<ReplayEvent> events) {
    pending_ = std::move(events);
    next_ = 0;
    autopilot_.reset();
}

// Between fixed steps step_ already holds the number of the next one, so the press is due as soon
// as that step starts.
void RunDriver::Queue(DrivingControl control, bool pressed) {
    pending_.push_back({step_, control, pressed});
}

void RunDriver::Listen(OnPlayerRespawned& event) {
    respawned_ = &event;
    event.AddListener(*this, &RunDriver::HandleRespawned);
}

void RunDriver::OnDestroy() {
    // The deferral captures this driver, so leaving it set would call into a destroyed object.
    if (following_) Inputs::respawnDeferral = nullptr;
    if (respawned_) respawned_->RemoveListener(*this, &RunDriver::HandleRespawned);
    respawned_ = nullptr;
}

void RunDriver::Apply(const ReplayEvent& event) {
    if (event.control != DrivingControl::None) {
        // Logged only when Set reports a change, so the autopilot can pass its controls in every
        // step.
        if (controls_.Set(event.control, event.pressed)) made_.push_back(event);
        return;
    }
    Inputs* inputs = controls_.Target();
    if (!inputs) return;
    made_.push_back(event);
    inputs->RespawnNow();
    controls_.Forget();
}

// A respawn the player asks for becomes a queued event with control None, which the next
// FixedUpdate hands to Apply.
void RunDriver::FollowPlayer() {
    following_ = true;
    Inputs::respawnDeferral = [this] { Queue(DrivingControl::None, true); };
}

void RunDriver::HandleRespawned() {
    controls_.Forget();
    // With seen_ back to released, a control the Inputs still show as held counts as a new press
    // at the next comparison.
    seen_ = {};
}

void RunDriver::NoteThePlayer() {
    Inputs* inputs = controls_.Target();
    if (!inputs) return;
    if (inputs != followed_.get()) {  // a new level's Inputs starts released
        followed_ = inputs;
        seen_ = {};
    }
    const Held now{inputs->gas_value, inputs->forward, inputs->front_lean, inputs->back_lean};
    if (now == seen_) return;
    if (now.frontLean != seen_.frontLean) Apply({step_, DrivingControl::FrontLean, now.frontLean});
    if (now.backLean != seen_.backLean) Apply({step_, DrivingControl::BackLean, now.backLean});
    if (now.gas != seen_.gas || now.forward != seen_.forward) NoteDrive(now.gas, now.forward);
    seen_ = now;
}

// The presses that turn the drive seen at the last step into this one. Applying them again to
// the Inputs that already hold it changes nothing.
void RunDriver::NoteDrive(int gas, bool forward) {
    // A brake keeps the drive held, whichever it is.
    const bool reverse = gas < 0 || (gas == 0 && controls_.Held(DrivingControl::Reverse));
    // Negative gas means Reverse and positive means Gas. At zero the held Reverse decides, and
    // with no Reverse held it falls to Gas.
    const DrivingControl drive = reverse ? DrivingControl::Reverse : DrivingControl::Gas;
    const DrivingControl other = reverse ? DrivingControl::Gas : DrivingControl::Reverse;
    if (!forward) {  // let go
        Apply({step_, DrivingControl::Gas, false});
        Apply({step_, DrivingControl::Reverse, false});
        return;
    }
    Apply({step_, other, false});
    // After a brake seen_.gas is 0, so a return to gas 1 is not "driving" even though the control
    // is still held. It is released and pressed again, which makes the press a change.
    const bool driving = controls_.Held(drive) && seen_.forward && seen_.gas == gas;
    if (gas != 0 && !driving) {  // pressed anew, or back on after a brake
        Apply({step_, drive, false});
        Apply({step_, drive, true});
    }
    if (gas == 0) {  // braked while a drive is held
        if (!controls_.Held(drive)) Apply({step_, drive, true});
        // The brake is a press and release within one step, over a drive that stays held.
        Apply({step_, DrivingControl::Brake, true});
        Apply({step_, DrivingControl::Brake, false});
    }
}

void RunDriver::DriveByAutopilot() {
    const AutopilotChoice choice = autopilot_->Decide(Observe());
    if (choice.respawn) {
        Apply({step_, DrivingControl::None, true});
        return;
    }
    const std::pair<DrivingControl, bool> wanted[] = {
        {DrivingControl::Gas, choice.gas},
        {DrivingControl::FrontLean, choice.frontLean},
        {DrivingControl::BackLean, choice.backLean},
    };
    for (const auto& [control, held] : wanted) Apply({step_, control, held});
}

void RunDriver::FixedUpdate() {
    controls_.Target();
    // An event queued after this loop has run carries the current number, say 41, and is picked up
    // in step 42. It is then logged as 42, the step it really took effect in.
    while (next_ < pending_.size() && pending_[next_].step <= step_) {
        ReplayEvent event = pending_[next_++];
        event.step = step_;
        Apply(event);
    }
    if (autopilot_) DriveByAutopilot();
    if (following_) NoteThePlayer();
    ++step_;
}

}  // namespace sc
