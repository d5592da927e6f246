/*
 * Merges fingers and a driving control into one held state. The pointer and control methods record
 * their input and call Refresh, which runs the down or up bindings only when the combined state
 * changes, so a second finger does not press again.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace sc {
namespace {

std::vector<Button*>& Registry() {
    static std::vector<Button*> buttons;
    return buttons;
}

}  // namespace

void Button::Click() {
    if (interactable && isActiveAndEnabled()) InvokeAll(onClick, name());
}

void Button::PointerDown(int fingerId) {
    if (!interactable) return;
    fingers_.insert(fingerId);
    Refresh();
}

void Button::PointerUp(int fingerId, bool over) {
    // A finger that did not press this button is ignored, so sliding onto it and lifting makes no
    // click.
    if (!fingers_.erase(fingerId)) return;
    Refresh();
    if (over) Click();
}

void Button::PointerCancel(int fingerId) {
    if (fingers_.erase(fingerId)) Refresh();
}

void Button::SetControlHeld(bool held) {
    controlHeld_ = held && interactable;
    Refresh();
}

void Button::Refresh() {
    if (!interactable) {
        fingers_.clear();
        controlHeld_ = false;
    }
    const bool held = isActiveAndEnabled() && (!fingers_.empty() || controlHeld_);
    if (held == held_) return;
    held_ = held;
    InvokeAll(held ? onPointerDown : onPointerUp, name());
}

void Button::OnEnable() { Registry().push_back(this); }

void Button::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    fingers_.clear();
    controlHeld_ = false;
    if (held_) {
        // Cleared before the bindings run, so isPressed is already false inside them.
        held_ = false;
        InvokeAll(onPointerUp, name());
    }
}

const std::vector<Button*>& Button::Enabled() { return Registry(); }

}  // namespace sc
