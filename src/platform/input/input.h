#pragma once
// What the player does with the keyboard, mouse, touch screen and game controllers, gathered
// once per frame. The player loop feeds the devices' events between BeginEvents and EndEvents
// (sdl_input_events.h does it for SDL); the game and the UI read the results during the frame.
//
// The "Horizontal" and "Vertical" axes: the keys of Gas and Reverse, BackLean and FrontLean
// (eased at 3 units a second, snapping back through 0 on a reversal) and the left stick of any
// controller (raw, dead zone 0.19); the larger in size wins. The driving controls are held by
// the keys and controller inputs that control_map.h binds. A controller unplugged while held
// releases everything it held. While the keys are captured (a control being rebound) the keys,
// buttons, controls and axes read as untouched, except through KeysPressed and ButtonsPressed.
// Main thread only.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/input/driving_control.h"
#include "platform/input/key.h"
#include "platform/input/pointer_event.h"
#include "platform/input/touch.h"

namespace sc {

class Input {
public:
    // Reading, during a frame.
    static bool GetKey(Key key);
    /// Pressed / released during this frame's events.
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    /// "Horizontal" or "Vertical", -1..1, eased for keys; 0 for any other name.
    static float GetAxis(std::string_view axis);
    /// As GetAxis without easing: -1, 0 or 1 for keys.
    static float GetAxisRaw(std::string_view axis);
    /// Held by a key or by any controller.
    static bool GetControl(DrivingControl control);
    /// Pressed by a key or a controller button during this frame's events.
    static bool GetControlDown(DrivingControl control);
    /// Captures the keys and buttons for the one reader of KeysPressed and ButtonsPressed.
    static void SetCapture(bool captured);
    static bool captured();
    /// Keys and controller buttons pressed during this frame's events, captured or not.
    static const std::set<Key>& KeysPressed();
    static const std::set<GamepadButton>& ButtonsPressed();
    /// Screen point of the mouse.
    static Vec2 mousePosition();
    /// 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    /// Wheel notches this frame, positive away from the player.
    static float mouseScrollDelta();
    /// Fingers (and the left mouse button) down this frame, or lifted during it.
    static const std::vector<Touch>& touches();
    /// Every pointer change of this frame, in order.
    static const std::vector<PointerEvent>& pointerEvents();
    /// Text typed during this frame, UTF-8.
    static const std::string& inputString();
    /// Controllers plugged in.
    static int gamepadCount();
    /// A controller button went down on any controller during this frame's events.
    static bool GetButtonDown(GamepadButton button);
    /// The window lost the keyboard focus during this frame's events.
    static bool focusLost();

    // Feeding, by the player loop.
    /// Starts a frame's events: forgets the last frame's presses, releases, text and lifts.
    static void BeginEvents();
    /// Ends them: eases the axes over `unscaledDeltaTime` seconds.
    static void EndEvents(float unscaledDeltaTime);
    static void SetKey(Key key, bool down);
    static void AddText(std::string_view utf8);
    static void SetMousePosition(Vec2 position);
    static void SetMouseButton(int button, bool down);
    static void AddScroll(float notches);
    /// A finger touched, moved to or was lifted at a screen point.
    static void SetTouch(int fingerId, Vec2 position, bool down);
    static void AddGamepad(int id);
    /// Forgets the controller, releasing what it held.
    static void RemoveGamepad(int id);
    static void SetGamepadButton(int id, GamepadButton button, bool down);
    /// Sticks -1..1 (down and right positive), triggers 0..1.
    static void SetGamepadAxis(int id, GamepadAxis axis, float value);
    /// Releases every key, button and finger (the window lost focus).
    static void ReleaseAll();
    /// The window lost the focus: releases everything and tells this frame's readers.
    static void LoseFocus();
    /// Forgets everything, controllers included.
    static void Reset();
};

}  // namespace sc
