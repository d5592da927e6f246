#pragma once
// An on/off switch: a click flips it, shows or hides its check mark and calls onValueChanged
// with the new state.

#include <vector>

#include "platform/ui/operation_binding.h"
#include "platform/ui/selectable.h"

namespace sc {

class Toggle final : public Selectable {
public:
    Ref<GameObject> graphic;  ///< the check mark, shown while on
    std::vector<OperationBinding> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; calls onValueChanged when it changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    /// A click by the player: flips the state when interactable.
    void Click();

    void Start() override;

    static void Describe(Fields<Toggle>& f) {
        f.base<Selectable>();
        f.add("isOn", &Toggle::isOn_).add("graphic", &Toggle::graphic);
        f.add("onValueChanged", &Toggle::onValueChanged).op("Click", &Toggle::Click);
    }

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace sc
