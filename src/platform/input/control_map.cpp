/*
 * Keeps one table of bindings, indexed by control, and answers which control a key, button or axis
 * value drives. Lookups scan the lists in that table, so a change shows at the next query. BindKey
 * and BindButton filter out inputs that cannot be bound and then share one template, which keeps
 * an input from ending up with two controls. SetBinding writes straight into the table without
 * that step. Axes are fixed in code and never touch the table.
 */
#include "platform/input/control_map.h"

#include <algorithm>

namespace sc {
namespace {

using C = DrivingControl;
using B = GamepadButton;

// Pause has to stay the last enumerator, since the table size comes from it. None takes slot 0,
// which stays empty.
constexpr std::size_t kControls = static_cast<std::size_t>(C::Pause) + 1;

std::array<ControlBinding, kControls> Defaults() {
    std::array<ControlBinding, kControls> table;
    const auto set = [&](C control, ControlBinding binding) {
        table[static_cast<std::size_t>(control)] = std::move(binding);
    };
    set(C::Gas, {{Key::Right, Key::D}, {B::A, B::DpadRight}});
    set(C::Reverse, {{Key::Left, Key::A}, {B::B, B::DpadLeft}});
    set(C::Brake, {{Key::Space}, {B::X}});
    set(C::BackLean, {{Key::Up, Key::W}, {B::LeftShoulder, B::DpadUp}});
    set(C::FrontLean, {{Key::Down, Key::S}, {B::RightShoulder, B::DpadDown}});
    set(C::Pause, {{Key::P}, {B::Start}});
    return table;
}

std::array<ControlBinding, kControls>& Table() {
    static std::array<ControlBinding, kControls> table = Defaults();
    return table;
}

bool Bindable(C control) {
    return std::find(ControlMap::kBindable.begin(), ControlMap::kBindable.end(), control) !=
           ControlMap::kBindable.end();
}

// Scans in kBindable order and returns the first match, so if SetBinding stored the same input
// twice, the earlier control wins.
template <class T>
C Owner(std::vector<T> ControlBinding::*list, T input) {
    for (const C control : ControlMap::kBindable) {
        const std::vector<T>& inputs = Table()[static_cast<std::size_t>(control)].*list;
        if (std::find(inputs.begin(), inputs.end(), input) != inputs.end()) return control;
    }
    return C::None;
}

// The one rule for keys and buttons: the control gets the input alone; the control that held
// it gives it up, and when it has nothing left it takes the control's old inputs.
template <class T>
Rebinding Bind(std::vector<T> ControlBinding::*list, C control, T input) {
    if (!Bindable(control)) return {RebindResult::Refused};
    std::vector<T>& mine = Table()[static_cast<std::size_t>(control)].*list;
    // Unchanged needs the input to be the only one. Gas on Right and D, given D, goes on, drops
    // Right and reports Bound.
    if (mine == std::vector<T>{input}) return {RebindResult::Unchanged};
    const C owner = Owner(list, input);
    // Copied before the overwrite, because a swap hands these inputs on. With the defaults,
    // binding Space to Gas empties Brake, which then takes Right and D. Binding D to Brake only
    // moves it, as Gas still has Right.
    std::vector<T> old = mine;
    mine = {input};
    if (owner == C::None || owner == control) return {RebindResult::Bound};
    std::vector<T>& theirs = Table()[static_cast<std::size_t>(owner)].*list;
    std::erase(theirs, input);
    if (!theirs.empty()) return {RebindResult::Moved, owner};
    std::erase(old, input);
    theirs = old;
    return {RebindResult::Swapped, owner};
}

}  // namespace

DrivingControl ControlMap::ForKey(Key key) { return Owner(&ControlBinding::keys, key); }

DrivingControl ControlMap::ForButton(GamepadButton button) {
    return Owner(&ControlBinding::buttons, button);
}

DrivingControl ControlMap::ForAxis(GamepadAxis axis, float value) {
    // NaN compares false everywhere, so a broken reading holds nothing.
    const bool plus = value > kAxisPress;
    // Both comparisons are strict, so exactly 0.5 or -0.5 holds nothing.
    const bool minus = value < -kAxisPress;
    switch (axis) {
        case GamepadAxis::RightTrigger: return plus ? C::Gas : C::None;
        case GamepadAxis::LeftTrigger: return plus ? C::Reverse : C::None;
        case GamepadAxis::LeftX: return plus ? C::Gas : minus ? C::Reverse : C::None;
        case GamepadAxis::LeftY: return plus ? C::FrontLean : minus ? C::BackLean : C::None;
        default: return C::None;
    }
}

// The reference points into the live table, so later rebindings show through it. Copy the binding
// to keep an old state.
const ControlBinding& ControlMap::Binding(DrivingControl control) {
    static const ControlBinding kNone;
    return Bindable(control) ? Table()[static_cast<std::size_t>(control)] : kNone;
}

ControlBinding ControlMap::DefaultBinding(DrivingControl control) {
    return Bindable(control) ? Defaults()[static_cast<std::size_t>(control)] : ControlBinding{};
}

bool ControlMap::Reserved(Key key) {
    switch (key) {
        case Key::Unknown:
        case Key::Escape:
        case Key::Back:
        case Key::Tab:
        case Key::F3:
        case Key::F11: return true;
        default: return false;
    }
}

Rebinding ControlMap::BindKey(DrivingControl control, Key key) {
    if (Reserved(key)) return {RebindResult::Refused};
    return Bind(&ControlBinding::keys, control, key);
}

Rebinding ControlMap::BindButton(DrivingControl control, GamepadButton button) {
    if (button == GamepadButton::Count) return {RebindResult::Refused};
    return Bind(&ControlBinding::buttons, control, button);
}

// Replaces both lists unchecked. Reserved keys and inputs held elsewhere must be ruled out by the
// caller.
void ControlMap::SetBinding(DrivingControl control, ControlBinding binding) {
    if (Bindable(control)) Table()[static_cast<std::size_t>(control)] = std::move(binding);
}

void ControlMap::ResetToDefaults() { Table() = Defaults(); }

}  // namespace sc
