/*
 * Filters trigger contacts by the Player tag, then requests one effect from the sound manager,
 * gated by its gameplay music handle.
 */
#include "audio/on_trigger_play_sound_once.h"

#include "audio/sound_manager.h"
#include "platform/physics/collider.h"

namespace sc {

void OnTriggerPlaySoundOnce::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, soundName);
}

}  // namespace sc
