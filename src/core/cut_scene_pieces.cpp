/*
 * Plays the level-start sound when called, and gives cut-scenes access to an item's moving child
 * through its animator.
 */
#include "core/cut_scene_pieces.h"

#include "audio/sound_manager.h"
#include "platform/engine/game_object.h"

namespace sc {

void GameStartCutScene::PlayCutSceneSound() {
    // Overwritten on each call, so a value loaded into the field has no effect.
    f_mod_sound_name = "Splash_Intro";
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, f_mod_sound_name);
}

Transform* CutSceneItem::GetMovementObject() const {
    Animator* mover = MovementAnimator.get();
    return mover ? &mover->transform() : nullptr;
}

void CutSceneItem::EnableDisableCutScneAnimator(bool val) {
    if (Animator* mover = MovementAnimator.get()) mover->SetEnabled(val);
}

}  // namespace sc
