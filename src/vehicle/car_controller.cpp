#include "vehicle/car_controller.h"

#include "core/game_manager.h"
#include "platform/engine/log.h"

namespace sc {

void CarController::OnEnable() { Instance = this; }

void CarController::FixedUpdate() {
    const GameManager* game = GameManager::Instance.get();
    if (!rigid || !isCarOnTrack || disableBehaviour || !game ||
        game->GetGameState() != GameState::GamePlay)
        return;
    // Along the track at top speed; falling and climbing stay the body's own.
    const Vec3 along = Normalized(ProjectOnPlane(transform().forward(), Vec3(0, 1, 0)));
    const Vec3 velocity = rigid->velocity();
    rigid->SetVelocity(along * acceleration + Vec3(0, velocity.y, 0));
}

void CarController::AddForce(Vec3 direction, float force, ForceMode forceMode) {
    if (!rigid) {
        Log::Warning("CarController: {0} has no rigid body to push", name());
        return;
    }
    Log::Info("Trying to add {0} force: in {1}", force, direction);
    rigid->SetVelocity(Vec3(0));
    rigid->AddForce(direction * force, forceMode);
}

void CarController::EndCutScene() {
    if (OnCutSceneEndedEvent) OnCutSceneEndedEvent->InvokeEvent();
}

void CarController::Describe(Fields<CarController>& f) {
    f.add("_currentVehicleType", &CarController::_currentVehicleType)
        .add("rigid", &CarController::rigid)
        .add("acceleration", &CarController::acceleration)
        .add("OnCutSceneEndedEvent", &CarController::OnCutSceneEndedEvent);
    f.op("EndCutScene", &CarController::EndCutScene)
        .op("DisableSmokeParticles", &CarController::DisableSmokeParticles);
}

}  // namespace sc
