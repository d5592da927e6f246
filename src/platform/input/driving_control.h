#pragma once
// The on-screen driving controls, which keyboard keys and gamepad buttons also hold.

#include "platform/engine/enum_names.h"

namespace sc {

enum class DrivingControl { None, Gas, Reverse, Brake, FrontLean, BackLean };
SC_ENUM_NAMES(DrivingControl, None, Gas, Reverse, Brake, FrontLean, BackLean)

}  // namespace sc
