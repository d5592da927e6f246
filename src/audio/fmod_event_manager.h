#pragma once
// Sound categories; a category's name is the folder of its one-shot event paths.

#include "platform/engine/enum_names.h"

namespace sc {

enum class FmodEventmanager { Ambience = 0, Gameplay = 1, Music = 2, UI = 3 };
SC_ENUM_NAMES(FmodEventmanager, Ambience, Gameplay, Music, UI)

}  // namespace sc
