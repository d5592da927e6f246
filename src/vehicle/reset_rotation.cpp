/*
 * Remembers the object's world rotation on enabling, when it also plays the swing sound, and
 * writes it back on the respawn event. It listens only while enabled.
 */
#include "vehicle/reset_rotation.h"

#include "audio/sound_manager.h"
#include "platform/engine/transform.h"

namespace sc {

void ResetRotation::OnEnable() {
    // Taken anew on each enabling, so an object enabled while turned keeps that turn as its rest
    // pose.
    initialRotation = transform().rotation();
    f_mod_sound_name = "Hammer_Swing";
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, f_mod_sound_name);
    if (OnPlayerRespawnedEvent) OnPlayerRespawnedEvent->AddListener(*this, &ResetRotation::Restore);
}

void ResetRotation::OnDisable() {
    if (OnPlayerRespawnedEvent)
        OnPlayerRespawnedEvent->RemoveListener(*this, &ResetRotation::Restore);
}

void ResetRotation::Restore() { transform().SetRotation(initialRotation); }

}  // namespace sc
