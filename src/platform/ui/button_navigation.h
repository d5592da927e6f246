#pragma once
// The keyboard and game-controller use of a panel's buttons. While the canvas on this object is
// drawn, no canvas above it holds a navigation of its own and no full-screen layer above it (an
// advert, a loading overlay) covers the middle of the screen, the arrows or the d-pad move a
// highlight to the nearest button in that direction and Enter or the controller's A clicks it.
// Each time the panel comes on screen the highlight starts on `firstSelected` (or the first
// button a player can take, in hierarchy order). Buttons hidden or not interactable are passed
// by, and so are buttons under a prompt or layer drawn over them: the highlight goes to the
// prompt's buttons and back once it has gone. Main thread only.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/ui/button.h"

namespace sc {

class Canvas;

class ButtonNavigation final : public Component {
public:
    Ref<Button> firstSelected;  ///< highlighted when the panel comes on screen; none: the first

    void Update() override;
    void OnDisable() override;

    /// The buttons a player can take now, in hierarchy order.
    std::vector<Button*> Candidates() const;
    /// The highlighted button, or null.
    Button* highlighted() const { return highlighted_.get(); }
    /// Moves the highlight to the nearest button in that screen direction (x right, y down);
    /// stays put when there is none.
    void Move(Vec2 direction);
    /// Clicks the highlighted button.
    void Submit();

    static void Describe(Fields<ButtonNavigation>& f) {
        f.add("firstSelected", &ButtonNavigation::firstSelected);
        f.op("Submit", &ButtonNavigation::Submit);
    }

private:
    bool Shown() const;
    /// No drawn canvas above this one has a navigation with buttons to take or covers the
    /// middle of the screen.
    bool OnTop() const;
    void Highlight(Button* button);
    /// The highlight on a button that can be taken, or on the first choice.
    void KeepHighlightValid();

    Ref<Button> highlighted_;
    Ref<Button> covered_;  ///< the highlight a prompt drawn over it took away, to go back to
    bool wasShown_ = false;
};

}  // namespace sc
