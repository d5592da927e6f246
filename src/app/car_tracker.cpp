/*
 * Follows the current car each late update, restarting the distance when the car object changes.
 */
#include "app/car_tracker.h"

#include <algorithm>

#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/body_state_hash.h"
#include "platform/physics/rigidbody.h"

namespace sc {

void CarTracker::LateUpdate() {
    const GameManager* game = GameManager::Instance.get();
    GameObject* car = game ? game->Player.get() : nullptr;
    const Rigidbody* body = car ? car->GetComponent<Rigidbody>() : nullptr;
    // Without a car the last hash and distance stay as they were, so they outlive it.
    if (!body) return;
    if (car != car_.get()) {  // a new attempt's car: its own distance
        car_ = car;
        startZ_ = game->startingPosition ? game->startingPosition->position().z
                                         : body->position().z;
        distance_ = 0;
    }
    hash_ = BodyStateHash(*body);
    // From a start at 10, reaching 50 and rolling back to 42 still gives 40.
    distance_ = std::max(distance_, body->position().z - startZ_);
}

}  // namespace sc
