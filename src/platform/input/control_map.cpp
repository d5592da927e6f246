#include "platform/input/control_map.h"

namespace sc {

DrivingControl ControlMap::ForKey(Key key) {
    switch (key) {
        case Key::Right: case Key::D: return DrivingControl::Gas;
        case Key::Left: case Key::A: return DrivingControl::Reverse;
        case Key::Space: return DrivingControl::Brake;
        case Key::Up: case Key::W: return DrivingControl::BackLean;
        case Key::Down: case Key::S: return DrivingControl::FrontLean;
        default: return DrivingControl::None;
    }
}

DrivingControl ControlMap::ForButton(GamepadButton button) {
    switch (button) {
        case GamepadButton::A: case GamepadButton::DpadRight: return DrivingControl::Gas;
        case GamepadButton::B: case GamepadButton::DpadLeft: return DrivingControl::Reverse;
        case GamepadButton::X: return DrivingControl::Brake;
        case GamepadButton::LeftShoulder: case GamepadButton::DpadUp:
            return DrivingControl::BackLean;
        case GamepadButton::RightShoulder: case GamepadButton::DpadDown:
            return DrivingControl::FrontLean;
        default: return DrivingControl::None;
    }
}

DrivingControl ControlMap::ForAxis(GamepadAxis axis, float value) {
    // NaN compares false everywhere, so a broken reading holds nothing.
    const bool plus = value > kAxisPress;
    const bool minus = value < -kAxisPress;
    switch (axis) {
        case GamepadAxis::RightTrigger: return plus ? DrivingControl::Gas : DrivingControl::None;
        case GamepadAxis::LeftTrigger: return plus ? DrivingControl::Reverse : DrivingControl::None;
        case GamepadAxis::LeftX:
            return plus ? DrivingControl::Gas : minus ? DrivingControl::Reverse : DrivingControl::None;
        case GamepadAxis::LeftY:
            return plus    ? DrivingControl::FrontLean
                   : minus ? DrivingControl::BackLean
                           : DrivingControl::None;
        default: return DrivingControl::None;
    }
}

}  // namespace sc
