/*
 * Gathers device events into one shared state and answers the frame's questions from it. A frame
 * runs BeginEvents, then the feeding calls, then EndEvents, and only then the readers. Held keys,
 * fingers and controllers carry over between frames, while presses, releases, text, scroll and
 * pointer events last one frame. Control queries pass held or pressed inputs through ControlMap at
 * the time of the call, so this state knows keys and buttons but not their bindings. The left
 * mouse button is also fed through the touch path as a finger of its own.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "platform/input/control_map.h"

namespace sc {
namespace {

constexpr float kAxisSpeed = 3;  // units per second, toward the keys' target and back
constexpr float kStickDeadZone = 0.19f;
constexpr int kMouseButtons = 3;

struct Gamepad {
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttons{};
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};

    bool button(GamepadButton b) const { return buttons[static_cast<size_t>(b)]; }
    float axis(GamepadAxis a) const { return axes[static_cast<size_t>(a)]; }
};

// Only the keys' share of the axis is stored and eased in value. The stick is read anew at each
// query and never written here.
struct EasedAxis {
    DrivingControl negative;  // its keys move the axis toward -1
    DrivingControl positive;
    GamepadAxis stick;
    float value = 0;
};

struct State {
    std::set<Key> held, pressed, released;
    std::string text;
    Vec2 mouse{0};
    bool mouseButtons[kMouseButtons] = {};
    float scroll = 0;
    std::map<int, Touch> fingers;
    std::vector<Touch> touchList;
    std::vector<PointerEvent> pointerEvents;
    std::map<int, Gamepad> gamepads;
    std::set<GamepadButton> buttonsPressed;  // on any controller, this frame
    bool focusLost = false;                  // this frame
    bool captured = false;
    EasedAxis horizontal{DrivingControl::Reverse, DrivingControl::Gas, GamepadAxis::LeftX};
    EasedAxis vertical{DrivingControl::FrontLean, DrivingControl::BackLean, GamepadAxis::LeftY};
};

State& S() {
    static State state;
    return state;
}

// Looks the binding up at each call, so rebinding a key that is still down changes what it holds
// at once.
bool KeysHold(DrivingControl control) {
    const std::set<Key>& held = S().held;
    return std::any_of(held.begin(), held.end(),
                       [&](Key key) { return ControlMap::ForKey(key) == control; });
}

// Opposite keys held together cancel out to 0.
float KeyTarget(const EasedAxis& axis) {
    if (S().captured) return 0;
    return (KeysHold(axis.positive) ? 1.0f : 0.0f) - (KeysHold(axis.negative) ? 1.0f : 0.0f);
}

// The stick value of largest size over every controller, outside the dead zone. Vertical
// sticks report down as positive; the axis wants up positive.
float StickValue(const EasedAxis& axis) {
    if (S().captured) return 0;
    float best = 0;
    for (const auto& [id, pad] : S().gamepads) {
        float v = pad.axis(axis.stick);
        if (axis.stick == GamepadAxis::LeftY) v = -v;
        // The strict comparison lets the controller with the lower id win a tie.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    // The dead zone cuts without rescaling: 0.18 reads as 0, while 0.2 stays 0.2.
    return std::fabs(best) < kStickDeadZone ? 0 : best;
}

float Larger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

const EasedAxis* FindAxis(std::string_view name) {
    if (name == "Horizontal") return &S().horizontal;
    if (name == "Vertical") return &S().vertical;
    return nullptr;
}

// With value 1, target -1 and dt 0.1, the value drops to 0 and then moves to -0.3. After a release
// the target is 0, so there is no snap and the value slides back at the same speed.
void Ease(EasedAxis& axis, float dt) {
    const float target = KeyTarget(axis);
    if (target != 0 && axis.value * target < 0) axis.value = 0;  // a reversal snaps through 0
    axis.value = Mathf::MoveTowards(axis.value, target, kAxisSpeed * dt);
}

// Must not be asked about None: an idle axis maps to None and would count as a match. GetControl
// turns None away first.
bool PadHolds(const Gamepad& pad, DrivingControl control) {
    for (size_t b = 0; b < pad.buttons.size(); ++b)
        if (pad.buttons[b] && ControlMap::ForButton(static_cast<GamepadButton>(b)) == control)
            return true;
    for (size_t a = 0; a < pad.axes.size(); ++a)
        if (ControlMap::ForAxis(static_cast<GamepadAxis>(a), pad.axes[a]) == control) return true;
    return false;
}

void RebuildTouchList() {
    State& s = S();
    s.touchList.clear();
    for (const auto& [id, touch] : s.fingers) s.touchList.push_back(touch);
}

// The one place where a touch changes phase, for fingers and the left mouse button alike. It
// compares the wanted state with the stored one, so a repeated down at the same point or an up for
// an unknown finger adds no event.
void PointerChange(int fingerId, Vec2 position, bool down) {
    State& s = S();
    auto it = s.fingers.find(fingerId);
    const bool wasDown = it != s.fingers.end() && it->second.phase != TouchPhase::Ended &&
                         it->second.phase != TouchPhase::Canceled;
    // A finger that lifted and came down again in one frame replaces its ended entry. The event
    // list still holds both the Up and the new Down.
    if (down && !wasDown) {
        s.fingers[fingerId] = Touch{fingerId, position, TouchPhase::Began};
        s.pointerEvents.push_back({fingerId, PointerAction::Down, position});
    } else if (down) {
        if (it->second.position != position) {
            // A touch that began this frame stays Began even if it moves, or readers of the phase
            // would miss its start.
            if (it->second.phase != TouchPhase::Began) it->second.phase = TouchPhase::Moved;
            it->second.position = position;
            s.pointerEvents.push_back({fingerId, PointerAction::Move, position});
        }
    } else if (wasDown) {
        // The ended entry stays in the map so this frame's readers can see the lift. The next
        // BeginEvents removes it.
        it->second.phase = TouchPhase::Ended;
        it->second.position = position;
        s.pointerEvents.push_back({fingerId, PointerAction::Up, position});
    }
    RebuildTouchList();
}

}  // namespace

bool Input::GetKey(Key key) { return !S().captured && S().held.count(key) > 0; }
bool Input::GetKeyDown(Key key) { return !S().captured && S().pressed.count(key) > 0; }
bool Input::GetKeyUp(Key key) { return !S().captured && S().released.count(key) > 0; }

float Input::GetAxis(std::string_view axis) {
    const EasedAxis* a = FindAxis(axis);
    return a ? Larger(a->value, StickValue(*a)) : 0;
}

float Input::GetAxisRaw(std::string_view axis) {
    const EasedAxis* a = FindAxis(axis);
    return a ? Larger(KeyTarget(*a), StickValue(*a)) : 0;
}

bool Input::GetControl(DrivingControl control) {
    if (control == DrivingControl::None || S().captured) return false;
    if (KeysHold(control)) return true;
    for (const auto& [id, pad] : S().gamepads)
        if (PadHolds(pad, control)) return true;
    return false;
}

// Looks at keys and buttons only. A trigger or stick passing its threshold makes GetControl true
// but never this.
bool Input::GetControlDown(DrivingControl control) {
    if (control == DrivingControl::None || S().captured) return false;
    for (const Key key : S().pressed)
        if (ControlMap::ForKey(key) == control) return true;
    for (const GamepadButton button : S().buttonsPressed)
        if (ControlMap::ForButton(button) == control) return true;
    return false;
}

// Capture only hides results from the readers. Keys and buttons are still tracked underneath, so
// one that is still down when capture ends reads as held again.
void Input::SetCapture(bool captured) { S().captured = captured; }
bool Input::captured() { return S().captured; }
const std::set<Key>& Input::KeysPressed() { return S().pressed; }
const std::set<GamepadButton>& Input::ButtonsPressed() { return S().buttonsPressed; }

Vec2 Input::mousePosition() { return S().mouse; }

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && S().mouseButtons[button];
}

float Input::mouseScrollDelta() { return S().scroll; }
const std::vector<Touch>& Input::touches() { return S().touchList; }
const std::vector<PointerEvent>& Input::pointerEvents() { return S().pointerEvents; }
const std::string& Input::inputString() { return S().text; }
int Input::gamepadCount() { return static_cast<int>(S().gamepads.size()); }
bool Input::GetButtonDown(GamepadButton button) {
    return !S().captured && S().buttonsPressed.count(button) > 0;
}
bool Input::focusLost() { return S().focusLost; }

void Input::BeginEvents() {
    State& s = S();
    s.pressed.clear();
    s.released.clear();
    s.text.clear();
    s.scroll = 0;
    s.pointerEvents.clear();
    s.buttonsPressed.clear();
    s.focusLost = false;
    // Lifted touches go now that a frame has seen them. The others fall back to Stationary until
    // an event of this frame moves them.
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
            it = s.fingers.erase(it);
        } else {
            it->second.phase = TouchPhase::Stationary;
            ++it;
        }
    }
    RebuildTouchList();
}

// Runs after the events so that easing sees the keys as they now stand. A negative or non-finite
// time counts as 0, which stops the easing but not the snap on a reversal.
void Input::EndEvents(float unscaledDeltaTime) {
    const float dt =
        std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0 ? unscaledDeltaTime : 0;
    Ease(S().horizontal, dt);
    Ease(S().vertical, dt);
}

void Input::SetKey(Key key, bool down) {
    State& s = S();
    if (key == Key::Unknown) return;
    // Only a real change is recorded, so a repeated down is no second press. A key tapped within
    // one frame ends up in both pressed and released, but not in held.
    if (down && s.held.insert(key).second) s.pressed.insert(key);
    if (!down && s.held.erase(key)) s.released.insert(key);
}

void Input::AddText(std::string_view utf8) { S().text.append(utf8); }

void Input::SetMousePosition(Vec2 position) {
    S().mouse = position;
    // The mouse acts as a finger only while the left button is down, so hovering creates no
    // pointer events.
    if (S().mouseButtons[0]) PointerChange(kMouseFinger, position, true);
}

void Input::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons) return;
    S().mouseButtons[button] = down;
    if (button == 0) PointerChange(kMouseFinger, S().mouse, down);
}

void Input::AddScroll(float notches) {
    if (std::isfinite(notches)) S().scroll += notches;
}

void Input::SetTouch(int fingerId, Vec2 position, bool down) {
    if (fingerId == kMouseFinger) return;  // that id belongs to the mouse
    PointerChange(fingerId, position, down);
}

// An id that is already known keeps its state.
void Input::AddGamepad(int id) { S().gamepads.try_emplace(id); }

void Input::RemoveGamepad(int id) { S().gamepads.erase(id); }

void Input::SetGamepadButton(int id, GamepadButton button, bool down) {
    auto it = S().gamepads.find(id);
    if (it == S().gamepads.end() || button == GamepadButton::Count) return;
    bool& held = it->second.buttons[static_cast<size_t>(button)];
    if (down && !held) S().buttonsPressed.insert(button);
    held = down;
}

void Input::SetGamepadAxis(int id, GamepadAxis axis, float value) {
    auto it = S().gamepads.find(id);
    // A non-finite reading leaves the last good value in place.
    if (it == S().gamepads.end() || axis == GamepadAxis::Count || !std::isfinite(value)) return;
    it->second.axes[static_cast<size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::ReleaseAll() {
    State& s = S();
    // Iterates over a copy because SetKey erases from the held set.
    for (Key key : std::set<Key>(s.held)) SetKey(key, false);
    for (int b = 0; b < kMouseButtons; ++b) SetMouseButton(b, false);
    // The mouse finger is left out because releasing button 0 has already ended it.
    for (const auto& [id, touch] : std::map<int, Touch>(s.fingers))
        if (id != kMouseFinger) PointerChange(id, touch.position, false);
    // Controllers stay connected but read as untouched until their next events.
    for (auto& [id, pad] : s.gamepads) pad = Gamepad{};
}

void Input::LoseFocus() {
    ReleaseAll();
    // The next BeginEvents clears this flag, so focus loss has to be reported after that call to
    // reach the frame's readers.
    S().focusLost = true;
}

// Also ends a capture and zeroes the eased axes. The bindings live in ControlMap and are not
// affected.
void Input::Reset() { S() = State{}; }

}  // namespace sc
