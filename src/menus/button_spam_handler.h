#pragma once
// The guard of a button that pays or takes coins: after a click it lets no other click through
// for two seconds, so a double tap (or a held Enter) pays once. The button's own click actions
// move under the guard when it starts and still run for the click that is let through. The guard
// leaves the button's interactable state alone, which its screen owns.

#include <vector>

#include "core/base_component.h"
#include "platform/ui/button.h"

namespace sc {

class ButtonSpamHandler final : public BaseComponent {
public:
    static constexpr double kHoldSeconds = 2;

    Ref<Button> _Button;  ///< none: the button on the same object

    void Start() override;
    void OnClickHandler();
    /// True while clicks are held back.
    bool Holding() const;

    static void Describe(Fields<ButtonSpamHandler>& f) {
        f.add("_Button", &ButtonSpamHandler::_Button);
        f.op("OnClickHandler", &ButtonSpamHandler::OnClickHandler);
    }

private:
    std::vector<OperationBinding> actions_;  // the button's own click actions
    double acceptsAt_ = -1;                  // unscaled time from which clicks go through again
};

}  // namespace sc
