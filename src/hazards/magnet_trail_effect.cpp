/*
 * Turns the object toward the game manager's car each frame, and leaves its rotation alone when
 * either is missing.
 */
#include "hazards/magnet_trail_effect.h"

#include "core/game_manager.h"

namespace sc {

void MagnetTrailEffect::Update() {
    const GameManager* game = GameManager::Instance.get();
    if (const GameObject* car = game ? game->Player.get() : nullptr)
        transform().LookAt(car->transform().position());
}

}  // namespace sc
