#pragma once
// Which keys and game-controller inputs hold the five driving controls. The car runs to the
// right of the screen, so:
//
//   Gas        Right, D     | right trigger, A, d-pad right, left stick right
//   Reverse    Left, A      | left trigger,  B, d-pad left,  left stick left
//   Brake      Space        | X
//   BackLean   Up, W        | left shoulder,  d-pad up,      left stick up     (nose up)
//   FrontLean  Down, S      | right shoulder, d-pad down,    left stick down   (nose down)
//
// Controller inputs are named the way SDL's game-controller mapping names them, so every pad
// it knows drives the same way.

#include "platform/input/driving_control.h"
#include "platform/input/key.h"

namespace sc {

class ControlMap {
public:
    /// Sticks and triggers hold a control beyond this far (of 1).
    static constexpr float kAxisPress = 0.5f;

    /// The control a key holds, or None.
    static DrivingControl ForKey(Key key);
    /// The control a controller button holds, or None.
    static DrivingControl ForButton(GamepadButton button);
    /// The control an axis holds at `value` (sticks -1..1, down and right positive; triggers
    /// 0..1), or None.
    static DrivingControl ForAxis(GamepadAxis axis, float value);
};

}  // namespace sc
