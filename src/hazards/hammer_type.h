#pragma once
// The two kinds of hammer.

#include "platform/engine/enum_names.h"

namespace sc {

/// Vertical: dropped by a trigger, rewound on respawn. Bounce: swings from the level start on.
enum class HammerType { Vertical = 0, Bounce = 1 };
SC_ENUM_NAMES(HammerType, Vertical, Bounce)

}  // namespace sc
