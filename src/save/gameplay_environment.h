#pragma once
// The themed environments, each with its own run of levels. Their names appear in texts, file
// names and analytics ("UnlockEnvironment_Beach", "event:/Ambience/City").

#include "platform/engine/enum_names.h"

namespace sc {

enum class GameplayEnvironment { Desert = 0, Beach = 1, City = 2, None = 3 };
SC_ENUM_NAMES(GameplayEnvironment, Desert, Beach, City, None)

}  // namespace sc
