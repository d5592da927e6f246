#include "vehicle/collision_check.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "level/level_items_container.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"

namespace sc {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void CollisionCheck::Awake() { Instance = this; }

void CollisionCheck::OnTriggerEnter(Collider& other) {
    if (IsCarDestroyed) return;
    if (Lower(other.tag()) == "finish") CompleteLevel();
}

void CollisionCheck::CompleteLevel() {
    Log::Info("CompleteLevel: ");
    SoundManager* sound = SoundManager::Instance.get();
    if (sound) sound->play_oneshot(sound->sfx, FmodEventmanager::UI, "Stage_Passed");
    GameManager* game = GameManager::Instance.get();
    if (!game) return;
    if (LevelItemsContainer* level = game->CurrentLevelItemContainer.get()) level->play_effects();
    game->finish_state();
    game->isreached = true;
    if (sound && sound->IsGameplayValid())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, "Confetti");
}

}  // namespace sc
