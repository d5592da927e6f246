#pragma once
// The one-shot of the Gameplay category that level objects play, through the sound manager.

#include <string>

namespace sc {

/// Stores `name` in the component's `f_mod_sound_name`, then plays it; nothing without a sound
/// manager.
void PlayGameplaySound(std::string& f_mod_sound_name, const std::string& name);

}  // namespace sc
