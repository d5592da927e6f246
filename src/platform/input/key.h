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
    // The rest of the letters, the digits and a few more, for the player's own key bindings.
    B, C, F, G, H, I, J, K, L, M, N, O, P, R, T, U, V, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    LeftCtrl, RightCtrl, Comma, Period, Slash, Semicolon, Minus, Equals,
    LeftBracket, RightBracket, Backslash, Quote,
};
SC_ENUM_NAMES(Key, Unknown, Up, Down, Left, Right, W, A, S, D, Q, E, Space, Return, Escape,
              Backspace, Tab, LeftShift, RightShift, LeftAlt, RightAlt, F11, F3, Back,
              B, C, F, G, H, I, J, K, L, M, N, O, P, R, T, U, V, X, Y, Z,
              Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
              LeftCtrl, RightCtrl, Comma, Period, Slash, Semicolon, Minus, Equals,
              LeftBracket, RightBracket, Backslash, Quote)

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
SC_ENUM_NAMES(GamepadButton, A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp,
              DpadDown, DpadLeft, DpadRight)
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

}  // namespace sc
