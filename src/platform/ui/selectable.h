#pragma once
// Base of the UI elements the player works (buttons, toggles, sliders, input fields): whether
// they take input now, and the tint their image gets for it.

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class Selectable : public Component {
public:
    bool interactable = true;  ///< false: pointers and keys pass it by, and it is drawn dimmed
    Color normalColor = Color::white;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Chosen with the arrows or the d-pad (button_navigation.h): drawn with a frame around it.
    bool highlighted = false;
    Color highlightColor{1, 0.86f, 0.25f, 1};  ///< the frame of the highlight

    /// The colour the image on this object is multiplied with now.
    Color tint() const {
        return !interactable ? disabledColor : isPressed() ? pressedColor : normalColor;
    }
    /// Held down by a pointer (or, for buttons, a driving control).
    virtual bool isPressed() const { return false; }

    static void Describe(Fields<Selectable>& f) {
        f.add("interactable", &Selectable::interactable)
            .add("normalColor", &Selectable::normalColor)
            .add("pressedColor", &Selectable::pressedColor)
            .add("disabledColor", &Selectable::disabledColor)
            .add("highlightColor", &Selectable::highlightColor);
    }
};

}  // namespace sc
