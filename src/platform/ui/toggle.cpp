/*
 * Holds an on/off state; SetIsOn ignores an unchanged state, and otherwise updates the mark before
 * the bindings run, so they see it current.
 */
#include "platform/ui/toggle.h"

#include "platform/engine/game_object.h"

namespace sc {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (notify) InvokeAll(onValueChanged, name(), isOn_);
}

void Toggle::Click() {
    if (interactable && isActiveAndEnabled()) SetIsOn(!isOn_);
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::ShowGraphic() {
    if (GameObject* mark = graphic.get()) mark->SetActive(isOn_);
}

}  // namespace sc
