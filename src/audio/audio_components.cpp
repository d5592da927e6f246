/*
 * Enters three audio component types in the component registry, pairing each class with the string
 * name under which the registry can look it up.
 */
#include "audio/audio_components.h"

#include "audio/on_trigger_play_sound_once.h"
#include "audio/sound_controller.h"
#include "audio/sound_manager.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterAudioComponents() {
    ComponentRegistry::Register<SoundManager>("SoundManager");
    ComponentRegistry::Register<SoundController>("SoundController");
    ComponentRegistry::Register<OnTriggerPlaySoundOnce>("OnTriggerPlaySoundOnce");
}

}  // namespace sc
