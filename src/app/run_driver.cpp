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
    seen.noseUpDegrees = std::asin(Mathf::Clamp(body.forward().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    seen.upsideDown = body.up().y < 0;
    // Turning about +x brings the nose down.
    if (car->rigid) seen.noseUpRate = -car->rigid->angularVelocity().x * Mathf::Rad2Deg;
    return seen;
}

}  // namespace

void RunDriver::PlayBack(std::vector<ReplayEvent> events) {
    pending_ = std::move(events);
    next_ = 0;
    autopilot_.reset();
}

void RunDriver::Queue(DrivingControl control, bool pressed) {
    pending_.push_back({step_, control, pressed});
}

void RunDriver::Listen(OnPlayerRespawned& event) {
    respawned_ = &event;
    event.AddListener(*this, &RunDriver::HandleRespawned);
}

void RunDriver::OnDestroy() {
    if (respawned_) respawned_->RemoveListener(*this, &RunDriver::HandleRespawned);
    respawned_ = nullptr;
}

void RunDriver::Apply(const ReplayEvent& event) {
    if (event.control != DrivingControl::None) {
        if (controls_.Set(event.control, event.pressed)) made_.push_back(event);
        return;
    }
    Inputs* inputs = controls_.Target();
    if (!inputs) return;
    made_.push_back(event);
    inputs->RespawnPlayer();
    controls_.Forget();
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
    while (next_ < pending_.size() && pending_[next_].step <= step_) {
        ReplayEvent event = pending_[next_++];
        event.step = step_;
        Apply(event);
    }
    if (autopilot_) DriveByAutopilot();
    ++step_;
}

}  // namespace sc
