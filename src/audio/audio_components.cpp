#include "audio/audio_components.h"

#include "audio/sound_manager.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterAudioComponents() { ComponentRegistry::Register<SoundManager>("SoundManager"); }

}  // namespace sc
