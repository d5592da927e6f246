/*
 * Runs two clocks on each physics step, one for a disabled car at rest and one for a disabled car
 * in any motion, and reports a fall when either runs out.
 */
#include "level/stranded_car_watch.h"

#include <glm/geometric.hpp>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "vehicle/car_controller.h"

namespace sc {

float StrandedCarWatch::RestAfterStep(float rest, bool disabled, float speed, float dt) {
    return disabled && speed < kRestSpeed ? rest + dt : 0;
}

void StrandedCarWatch::FixedUpdate() {
    GameManager* game = GameManager::Instance.get();
    const CarController* car = CarController::Instance.get();
    const Rigidbody* body = car ? car->rigid.get() : nullptr;
    if (!game || !body || game->CurrentGameState() != GameState::GamePlay) {
        // Time outside play does not count, and both clocks start afresh afterwards.
        restSeconds = disabledSeconds = 0;
        return;
    }
    const bool disabled = car->disableBehaviour || !car->isCarOnTrack;
    const float dt = Time::fixedDeltaTime();
    restSeconds = RestAfterStep(restSeconds, disabled, glm::length(body->velocity()), dt);
    // A disabled car knocked about at 5 m/s keeps restSeconds at 0, yet this clock still reaches
    // 8.
    disabledSeconds = disabled ? disabledSeconds + dt : 0;
    if (restSeconds < kStrandedSeconds && disabledSeconds < kGiveUpSeconds) return;
    Log::Info(restSeconds >= kStrandedSeconds
                  ? "StrandedCarWatch: the car rests and cannot drive; reported as a fall"
                  : "StrandedCarWatch: the car has not driven for 8 s; reported as a fall");
    // Without this the next step would report the same fall again.
    restSeconds = disabledSeconds = 0;
    game->ReduceFailCounter(FailType::FallFromRamp);
}

}  // namespace sc
