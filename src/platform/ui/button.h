#pragma once
// A button. A click (press and release over it) calls onClick; the driving buttons instead
// hold: onPointerDown runs when the first finger (or the button's driving control on a key or
// controller) presses it, onPointerUp when the last lets go, wherever the finger is then. A
// button that is disabled, made non-interactable or hidden while held lets go at once, so no
// control stays stuck.

#include <set>
#include <vector>

#include "platform/input/driving_control.h"
#include "platform/ui/operation_binding.h"
#include "platform/ui/selectable.h"

namespace sc {

class Button final : public Selectable {
public:
    std::vector<OperationBinding> onClick;
    std::vector<OperationBinding> onPointerDown;
    std::vector<OperationBinding> onPointerUp;
    DrivingControl control = DrivingControl::None;  ///< keys and controller buttons that hold it

    bool isPressed() const override { return held_; }
    /// Runs onClick, as a click by the player would; nothing when not interactable.
    void Click();

    // Called by the UI event system.
    void PointerDown(int fingerId);
    /// `over`: the finger was lifted over this button, which makes a click.
    void PointerUp(int fingerId, bool over);
    /// The finger left for a scroll: lets go without a click.
    void PointerCancel(int fingerId);
    void SetControlHeld(bool held);

    void OnEnable() override;
    void OnDisable() override;
    /// Enabled buttons, for the driving controls.
    static const std::vector<Button*>& Enabled();

    static void Describe(Fields<Button>& f) {
        f.base<Selectable>();
        f.add("onClick", &Button::onClick).add("onPointerDown", &Button::onPointerDown);
        f.add("onPointerUp", &Button::onPointerUp).add("control", &Button::control);
        f.op("Click", &Button::Click);
    }

private:
    void Refresh();  // calls onPointerDown / onPointerUp when the held state changes

    std::set<int> fingers_;
    bool controlHeld_ = false;
    bool held_ = false;
};

}  // namespace sc
