#pragma once
// The keys the game reads, named apart from any window library.

#include "platform/engine/enum_names.h"

namespace sc {

enum class Key {
    Unknown,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Q,
    E,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
    F11,
    F3,
    Back,  ///< the window's back key (a keyboard's or a phone's)
};
SC_ENUM_NAMES(Key, Unknown, Up, Down, Left, Right, W, A, S, D, Q, E, Space, Return, Escape,
              Backspace, Tab, LeftShift, RightShift, LeftAlt, RightAlt, F11, F3, Back)

/// Buttons and axes of a game controller, in the layout of an Xbox pad.
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

}  // namespace sc
