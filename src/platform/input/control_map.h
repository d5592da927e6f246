#pragma once
// Which keys and game-controller inputs hold the five driving controls, and the "Horizontal"
// and "Vertical" axes they give. The player loop feeds it the devices' presses and releases
// (from SDL's keyboard and game-controller events, already named as Key, GamepadButton and
// GamepadAxis); it reports each control whose held state changed, in order.
//
//   Gas        Right, D     | right trigger, A, d-pad right, left stick right
//   Reverse    Left, A      | left trigger,  B, d-pad left,  left stick left
//   Brake      Space        | X
//   BackLean   Up, W        | left shoulder,  d-pad up,      left stick up     (nose up)
//   FrontLean  Down, S      | right shoulder, d-pad down,    left stick down   (nose down)
//
// A control is held while any of its keys or inputs is; a controller unplugged releases what
// it held. Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/driving_control.h"
#include "platform/input/key.h"

namespace sc {

class ControlMap {
public:
    /// A control whose held state changed.
    struct Change {
        DrivingControl control;
        bool held;
        friend bool operator==(const Change&, const Change&) = default;
    };

    /// The control a key holds, or None.
    static DrivingControl ForKey(Key key);
    /// The control a controller button holds, or None.
    static DrivingControl ForButton(GamepadButton button);

    void SetKey(Key key, bool down);
    void SetGamepadButton(int pad, GamepadButton button, bool down);
    /// Sticks -1..1 (down and right positive), triggers 0..1. An axis holds its control from
    /// 0.5 and lets go below 0.3, so a resting trigger or stick does not chatter.
    void SetGamepadAxis(int pad, GamepadAxis axis, float value);
    /// Forgets the controller, releasing what it held.
    void RemoveGamepad(int pad);
    /// Releases everything (the window lost focus).
    void ReleaseAll();

    bool Held(DrivingControl control) const;
    /// "Horizontal" (right positive) or "Vertical" (up positive): -1, 0 or 1 from keys, the
    /// left stick where it is pushed further; 0 for any other name.
    float GetAxisRaw(std::string_view axis) const;
    /// The changes since the last call, oldest first.
    std::vector<Change> TakeChanges();

private:
    using Source = uint32_t;  // one key, button or axis direction of one device
    void Hold(Source source, DrivingControl control, bool down);
    void SetStickDirection(int pad, GamepadAxis axis, int direction, float amount,
                           DrivingControl control);

    std::map<DrivingControl, std::set<Source>> holders_;
    std::set<Key> keysDown_;
    std::map<int, std::pair<float, float>> sticks_;  // left stick x, y by controller
    std::vector<Change> changes_;
};

}  // namespace sc
