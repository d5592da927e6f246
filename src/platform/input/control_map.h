#pragma once
// Which keys and game-controller inputs hold the driving controls and press the pause. The keys
// and buttons are the player's to change (the controls screen); the defaults, with the car
// running to the right of the screen:
//
//   Gas        Right, D     | right trigger, A, d-pad right, left stick right
//   Reverse    Left, A      | left trigger,  B, d-pad left,  left stick left
//   Brake      Space        | X
//   BackLean   Up, W        | left shoulder,  d-pad up,      left stick up     (nose up)
//   FrontLean  Down, S      | right shoulder, d-pad down,    left stick down   (nose down)
//   Pause      P            | Start                          (Esc always pauses too)
//
// The sticks and triggers stay as listed. A key or button holds one control at most. Esc, Tab,
// F3, F11 and the back key keep their own jobs and are never bound. Controller inputs are named
// the way SDL's game-controller mapping names them, so every pad it knows drives the same way.
// Main thread only.

#include <array>
#include <vector>

#include "platform/input/driving_control.h"
#include "platform/input/key.h"

namespace sc {

/// The keys and controller buttons of one control, in the order they were given.
struct ControlBinding {
    std::vector<Key> keys;
    std::vector<GamepadButton> buttons;
    bool operator==(const ControlBinding&) const = default;
};

/// What a rebinding did.
enum class RebindResult {
    Bound,      ///< the control has the new key or button alone
    Moved,      ///< as Bound; `other` gave it up and keeps its other keys or buttons
    Swapped,    ///< as Bound; `other` gave it up and took this control's old ones
    Unchanged,  ///< the control had it alone already
    Refused,    ///< a key with a job of its own, or not a control that can be bound
};
SC_ENUM_NAMES(RebindResult, Bound, Moved, Swapped, Unchanged, Refused)

struct Rebinding {
    RebindResult result = RebindResult::Refused;
    DrivingControl other = DrivingControl::None;  ///< the control that held it before
};

class ControlMap {
public:
    /// Sticks and triggers hold a control beyond this far (of 1).
    static constexpr float kAxisPress = 0.5f;
    /// The controls with bindings, in the order the controls screen lists them.
    static constexpr std::array<DrivingControl, 6> kBindable{
        DrivingControl::Gas,      DrivingControl::Reverse,   DrivingControl::Brake,
        DrivingControl::BackLean, DrivingControl::FrontLean, DrivingControl::Pause};

    /// The control a key holds, or None.
    static DrivingControl ForKey(Key key);
    /// The control a controller button holds, or None.
    static DrivingControl ForButton(GamepadButton button);
    /// The control an axis holds at `value` (sticks -1..1, down and right positive; triggers
    /// 0..1), or None.
    static DrivingControl ForAxis(GamepadAxis axis, float value);

    /// The control's keys and buttons now; empty for a control without bindings.
    static const ControlBinding& Binding(DrivingControl control);
    static ControlBinding DefaultBinding(DrivingControl control);
    /// A key that keeps its own job (Esc, Tab, F3, F11, the back key, an unknown key).
    static bool Reserved(Key key);

    /// Gives `control` the key alone; a control that held it gives it up (Moved or Swapped).
    static Rebinding BindKey(DrivingControl control, Key key);
    /// Gives `control` the button alone, as BindKey.
    static Rebinding BindButton(DrivingControl control, GamepadButton button);
    /// Sets a whole binding as it is (stored bindings, already checked).
    static void SetBinding(DrivingControl control, ControlBinding binding);
    static void ResetToDefaults();
};

}  // namespace sc
