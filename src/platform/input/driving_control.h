#pragma once
// The on-screen driving controls, which keyboard keys and gamepad buttons also hold, and the
// pause, which they also press.

#include "platform/engine/enum_names.h"

namespace sc {

enum class DrivingControl { None, Gas, Reverse, Brake, FrontLean, BackLean, Pause };
SC_ENUM_NAMES(DrivingControl, None, Gas, Reverse, Brake, FrontLean, BackLean, Pause)

}  // namespace sc
