/*
 * Keeps the sound's name in the caller's own string and plays it from there through the sound
 * manager.
 */
#include "level/gameplay_sound.h"

#include "audio/sound_manager.h"

namespace sc {

void PlayGameplaySound(std::string& f_mod_sound_name, const std::string& name) {
    f_mod_sound_name = name;
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, f_mod_sound_name);
}

}  // namespace sc
