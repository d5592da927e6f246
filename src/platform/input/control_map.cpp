#include "platform/input/control_map.h"

#include <cmath>

namespace sc {
namespace {

constexpr float kAxisPress = 0.5f;
constexpr float kAxisRelease = 0.3f;

constexpr uint32_t kKeySource = 1u << 24;
constexpr uint32_t kButtonSource = 2u << 24;
constexpr uint32_t kAxisSource = 3u << 24;

uint32_t PadBits(int pad) { return (static_cast<uint32_t>(pad) & 0xffffu) << 8; }
int PadOf(uint32_t source) { return static_cast<int>((source >> 8) & 0xffffu); }
bool IsPadSource(uint32_t source) { return (source & (3u << 24)) != kKeySource; }

float KeyAxis(const std::set<Key>& down, Key plus1, Key plus2, Key minus1, Key minus2) {
    const bool plus = down.count(plus1) || down.count(plus2);
    const bool minus = down.count(minus1) || down.count(minus2);
    return static_cast<float>(plus) - static_cast<float>(minus);
}

}  // namespace

DrivingControl ControlMap::ForKey(Key key) {
    switch (key) {
        case Key::Right: case Key::D: return DrivingControl::Gas;
        case Key::Left: case Key::A: return DrivingControl::Reverse;
        case Key::Space: return DrivingControl::Brake;
        case Key::Up: case Key::W: return DrivingControl::BackLean;
        case Key::Down: case Key::S: return DrivingControl::FrontLean;
        default: return DrivingControl::None;
    }
}

DrivingControl ControlMap::ForButton(GamepadButton button) {
    switch (button) {
        case GamepadButton::A: case GamepadButton::DpadRight: return DrivingControl::Gas;
        case GamepadButton::B: case GamepadButton::DpadLeft: return DrivingControl::Reverse;
        case GamepadButton::X: return DrivingControl::Brake;
        case GamepadButton::LeftShoulder: case GamepadButton::DpadUp:
            return DrivingControl::BackLean;
        case GamepadButton::RightShoulder: case GamepadButton::DpadDown:
            return DrivingControl::FrontLean;
        default: return DrivingControl::None;
    }
}

void ControlMap::Hold(Source source, DrivingControl control, bool down) {
    if (control == DrivingControl::None) return;
    std::set<Source>& holders = holders_[control];
    const bool before = !holders.empty();
    if (down)
        holders.insert(source);
    else
        holders.erase(source);
    const bool after = !holders.empty();
    if (before != after) changes_.push_back({control, after});
}

void ControlMap::SetKey(Key key, bool down) {
    if (down)
        keysDown_.insert(key);
    else
        keysDown_.erase(key);
    Hold(kKeySource | static_cast<uint32_t>(key), ForKey(key), down);
}

void ControlMap::SetGamepadButton(int pad, GamepadButton button, bool down) {
    Hold(kButtonSource | PadBits(pad) | static_cast<uint32_t>(button), ForButton(button), down);
}

// One direction of an axis, with its press and release thresholds.
void ControlMap::SetStickDirection(int pad, GamepadAxis axis, int direction, float amount,
                                   DrivingControl control) {
    const Source source = kAxisSource | PadBits(pad) |
                          (static_cast<uint32_t>(axis) << 1) | (direction > 0 ? 1u : 0u);
    const auto held = holders_.find(control);
    const bool holding = held != holders_.end() && held->second.count(source);
    if (!holding && amount >= kAxisPress) Hold(source, control, true);
    if (holding && amount < kAxisRelease) Hold(source, control, false);
}

void ControlMap::SetGamepadAxis(int pad, GamepadAxis axis, float value) {
    if (!std::isfinite(value)) value = 0;
    switch (axis) {
        case GamepadAxis::RightTrigger:
            SetStickDirection(pad, axis, 1, value, DrivingControl::Gas);
            break;
        case GamepadAxis::LeftTrigger:
            SetStickDirection(pad, axis, 1, value, DrivingControl::Reverse);
            break;
        case GamepadAxis::LeftX:
            sticks_[pad].first = value;
            SetStickDirection(pad, axis, 1, value, DrivingControl::Gas);
            SetStickDirection(pad, axis, -1, -value, DrivingControl::Reverse);
            break;
        case GamepadAxis::LeftY:
            sticks_[pad].second = value;
            SetStickDirection(pad, axis, 1, value, DrivingControl::FrontLean);
            SetStickDirection(pad, axis, -1, -value, DrivingControl::BackLean);
            break;
        default: break;
    }
}

void ControlMap::RemoveGamepad(int pad) {
    sticks_.erase(pad);
    for (auto& [control, holders] : holders_) {
        std::vector<Source> held;
        for (Source source : holders)
            if (IsPadSource(source) && PadOf(source) == pad) held.push_back(source);
        for (Source source : held) Hold(source, control, false);
    }
}

void ControlMap::ReleaseAll() {
    for (auto& [control, holders] : holders_) {
        if (!holders.empty()) changes_.push_back({control, false});
        holders.clear();
    }
    keysDown_.clear();
    sticks_.clear();
}

bool ControlMap::Held(DrivingControl control) const {
    const auto held = holders_.find(control);
    return held != holders_.end() && !held->second.empty();
}

float ControlMap::GetAxisRaw(std::string_view axis) const {
    const bool horizontal = axis == "Horizontal";
    if (!horizontal && axis != "Vertical") return 0;
    float value = horizontal ? KeyAxis(keysDown_, Key::Right, Key::D, Key::Left, Key::A)
                             : KeyAxis(keysDown_, Key::Up, Key::W, Key::Down, Key::S);
    for (const auto& [pad, stick] : sticks_) {
        const float pushed = horizontal ? stick.first : -stick.second;
        if (std::fabs(pushed) > std::fabs(value)) value = pushed;
    }
    return value;
}

std::vector<ControlMap::Change> ControlMap::TakeChanges() {
    std::vector<Change> changes;
    changes.swap(changes_);
    return changes;
}

}  // namespace sc
