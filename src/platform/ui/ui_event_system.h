#pragma once
// Pointers, driving controls, the wheel and typed text, delivered to the UI once a frame from
// Input. A pointer goes to the topmost element under it that takes pointers (images, and texts
// that ask for it), and from there to the nearest button, toggle, slider or input field above
// it in the hierarchy; elements clipped away by a scroll view are not hit. Each finger keeps
// the element it pressed until it is lifted, so several fingers hold several driving buttons.
// A finger that drags more than kDragThreshold pixels inside a scroll view scrolls it instead
// and lets go of its button without a click. Main thread only.

#include "platform/engine/game_object.h"

namespace sc {

class InputField;

class UiEventSystem {
public:
    static constexpr float kDragThreshold = 10;  ///< screen pixels

    /// Delivers this frame's input (call after Input::EndEvents).
    static void Process();
    /// The topmost object under a screen point that takes pointers, or null.
    static GameObject* Raycast(Vec2 screenPoint);
    /// The input field that has the keyboard, or null.
    static InputField* focused();
    /// A field has the keyboard, or had it during this frame's delivery (the Return or Esc that
    /// ended its edit belongs to it, not to the panels).
    static bool keyboardTaken();
    /// Gives the keyboard to `field` (a key or button asked for it); the last one ends its edit.
    static void SetFocus(InputField& field);
    /// Forgets every finger and the focus, without calling anything.
    static void Reset();
};

}  // namespace sc
