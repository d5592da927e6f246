/*
 * Turns a key press, a controller button or a text such as "Gas=K" into a new binding, and tells
 * the player what came of it. Listen picks the control and takes the input capture, Update waits
 * for the press and passes it to ControlMap, and the result ends in Apply, as it does for BindKey
 * and BindButton. Apply stops the listening, words the outcome, saves a real change and redraws
 * the labels. Listening and capture are separate states: the first ends at once, the second on the
 * next Update, or as soon as the panel is disabled or destroyed.
 */
#include "menus/controls_screen.h"

#include <algorithm>
#include <optional>

#include "core/panel_actions.h"
#include "menus/menu_records.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/input/control_bindings_prefs.h"
#include "platform/input/input.h"

namespace sc {
namespace {

std::string ControlTitle(DrivingControl control) {
    switch (control) {
        case DrivingControl::Gas: return "Gas";
        case DrivingControl::Reverse: return "Reverse";
        case DrivingControl::Brake: return "Brake";
        case DrivingControl::BackLean: return "Nose up";
        case DrivingControl::FrontLean: return "Nose down";
        case DrivingControl::Pause: return "Pause";
        default: return std::string(EnumName(control));
    }
}

// Joins the names with commas: one input gives "A", two give "A, B", and a control with no inputs
// gives an empty label.
template <class T, class Name>
std::string List(const std::vector<T>& inputs, Name name) {
    std::string text;
    for (const T input : inputs) text += (text.empty() ? "" : ", ") + name(input);
    return text;
}

// The keys (or the buttons) a control has now.
std::string Inputs(DrivingControl control, bool keys) {
    const ControlBinding& binding = ControlMap::Binding(control);
    return keys ? List(binding.keys, ControlsScreen::KeyName)
                : List(binding.buttons, ControlsScreen::ButtonName);
}

// "Gas=K" split at the sign; none when the control is not one that can be bound.
std::optional<std::pair<DrivingControl, std::string>> Split(const std::string& text) {
    // Cuts at the first sign and leaves the right side unchecked, even when empty; the callers
    // parse it as a key or a button.
    const std::size_t sign = text.find('=');
    if (sign == std::string::npos) return std::nullopt;
    const std::optional<DrivingControl> control = ParseEnum<DrivingControl>(text.substr(0, sign));
    if (!control || std::find(ControlMap::kBindable.begin(), ControlMap::kBindable.end(),
                              *control) == ControlMap::kBindable.end())
        return std::nullopt;
    return std::pair{*control, text.substr(sign + 1)};
}

}  // namespace

std::string ControlsScreen::KeyName(Key key) {
    const std::string_view name = EnumName(key);
    // Only "Num" plus a single character is shortened; longer names that begin with "Num" go on to
    // the switch whole.
    if (name.size() == 4 && name.starts_with("Num")) return std::string(name.substr(3));
    switch (key) {
        case Key::Comma: return ",";
        case Key::Period: return ".";
        case Key::Slash: return "/";
        case Key::Semicolon: return ";";
        case Key::Minus: return "-";
        case Key::Equals: return "=";
        case Key::LeftBracket: return "[";
        case Key::RightBracket: return "]";
        case Key::Backslash: return "\\";
        case Key::Quote: return "'";
        default: return std::string(name);
    }
}

std::string ControlsScreen::ButtonName(GamepadButton button) {
    switch (button) {
        case GamepadButton::LeftShoulder: return "LB";
        case GamepadButton::RightShoulder: return "RB";
        case GamepadButton::DpadUp: return "Pad up";
        case GamepadButton::DpadDown: return "Pad down";
        case GamepadButton::DpadLeft: return "Pad left";
        case GamepadButton::DpadRight: return "Pad right";
        default: return std::string(EnumName(button));
    }
}

void ControlsScreen::Awake() { Instance = this; }

// Registers before hiding itself, so the screen is known to the menu while it is still closed.
void ControlsScreen::Start() {
    RegisterPanel(*this);
    disableThis();
}

// Gives the capture back here as well, since no Update will follow to do it. Instance is cleared
// only if it still points here, so a newer screen that has replaced this one keeps its place.
void ControlsScreen::OnDestroy() {
    StopListening();
    ReleaseCapture();
    if (Instance.get() == this) Instance.reset();
    MenuPanel::OnDestroy();
}

// A disabled panel gets no Update, so waiting for the next frame would leave the input captured
// for the whole program.
void ControlsScreen::OnDisable() {
    StopListening();
    ReleaseCapture();
}

// Redraws on each opening, because bindings may have changed while the screen was closed.
void ControlsScreen::enableThis() {
    if (message) message->text = "Choose a control, then press its new key or button";
    MenuPanel::enableThis();
    Refresh();
}

void ControlsScreen::Update() {
    // The press that ended the listening was read in an earlier frame, so the capture can go now.
    // With no capture held this does nothing.
    if (listening_ == DrivingControl::None) {
        ReleaseCapture();
        return;
    }
    // The first Update after Listen only arms. If the player confirms a row with Enter, that Enter
    // may still count as pressed in this frame and would otherwise be bound at once.
    if (!armed_) {
        armed_ = true;
        return;
    }
    const std::set<Key>& keys = Input::KeysPressed();
    const std::set<GamepadButton>& buttons = Input::ButtonsPressed();
    // Tested before any binding, so a cancel key wins even when another key goes down in the same
    // frame.
    if (keys.count(Key::Escape) || keys.count(Key::Back)) {
        Cancel();
        return;
    }
    const DrivingControl control = listening_;
    if (!keys.empty()) {
        // The set is ordered, so of several keys pressed in one frame the lowest enum value is
        // taken. Keys also go before buttons.
        const Key key = *keys.begin();
        // BindKey runs while the arguments are evaluated, so the map has already changed when
        // Apply begins to describe and draw it.
        Apply(control, KeyName(key), true, ControlMap::BindKey(control, key));
    } else if (!buttons.empty()) {
        const GamepadButton button = *buttons.begin();
        Apply(control, ButtonName(button), false, ControlMap::BindButton(control, button));
    }
}

void ControlsScreen::Listen(const std::string& controlName) {
    // The added sign lets Split check a bare name: "Gas" becomes "Gas=" and yields the control
    // with an empty right side.
    const auto control = Split(controlName + "=");
    if (!control) {
        Log::Warning("Controls: \"{0}\" is not a control that can be bound", controlName);
        return;
    }
    PlayPanelSound(f_mod_sound_name, "Select");
    // Wipes the prompts of a row that was already listening, so that only the new row shows them.
    // It has to come before the prompts are written below.
    Refresh();
    listening_ = control->first;
    armed_ = false;
    capturing_ = true;
    Input::SetCapture(true);
    // Split accepts only controls found in kBindable, so the search succeeds and the distance is
    // the row. The label lists may be shorter than kBindable, hence the size checks.
    const std::size_t row = static_cast<std::size_t>(
        std::find(ControlMap::kBindable.begin(), ControlMap::kBindable.end(), listening_) -
        ControlMap::kBindable.begin());
    if (row < keyLabels.size() && keyLabels[row]) keyLabels[row]->text = "press a key...";
    if (row < buttonLabels.size() && buttonLabels[row]) buttonLabels[row]->text = "...or a button";
    if (message)
        message->text = Format("Press the new key or button for {0} (Esc cancels)",
                               ControlTitle(listening_));
}

// Does nothing when no control is listened for, so a stray call leaves the last message standing.
// The capture stays until the next Update, which keeps the cancelling press from the rest of the
// menu.
void ControlsScreen::Cancel() {
    if (listening_ == DrivingControl::None) return;
    StopListening();
    if (message) message->text = "Nothing changed";
    Refresh();
}

// Also ends a listening in progress, so the next press is not bound on top of the defaults. The
// map is reset before Save and Refresh, which both work from it.
void ControlsScreen::ResetDefaults() {
    StopListening();
    ControlMap::ResetToDefaults();
    ControlBindingsPrefs::Save();
    Log::Info("Controls: reset to the defaults");
    if (message) message->text = "Every control is back on its default keys and buttons";
    Refresh();
}

void ControlsScreen::BindKey(const std::string& controlAndKey) {
    const auto parts = Split(controlAndKey);
    // A failed split gives no key either, so the single test below covers both errors and makes
    // parts usable after it.
    const std::optional<Key> key = parts ? ParseEnum<Key>(parts->second) : std::nullopt;
    if (!key) {
        Log::Warning("Controls: \"{0}\" is not a control and a key", controlAndKey);
        return;
    }
    Apply(parts->first, KeyName(*key), true, ControlMap::BindKey(parts->first, *key));
}

void ControlsScreen::BindButton(const std::string& controlAndButton) {
    const auto parts = Split(controlAndButton);
    const std::optional<GamepadButton> button =
        parts ? ParseEnum<GamepadButton>(parts->second) : std::nullopt;
    if (!button) {
        Log::Warning("Controls: \"{0}\" is not a control and a button", controlAndButton);
        return;
    }
    Apply(parts->first, ButtonName(*button), false,
          ControlMap::BindButton(parts->first, *button));
}

void ControlsScreen::Apply(DrivingControl control, const std::string& input, bool key,
                           Rebinding rebinding) {
    // Needed for the text commands too: one that arrives while a row is listening ends the wait
    // instead of leaving the row open for another press.
    StopListening();
    const std::string title = ControlTitle(control);
    std::string text;
    switch (rebinding.result) {
        case RebindResult::Refused:
            text = Format("{0} keeps its own job; choose another key", input);
            break;
        case RebindResult::Unchanged: text = Format("{0} stays on {1}", title, input); break;
        case RebindResult::Bound: text = Format("{0} is now {1}", title, input); break;
        case RebindResult::Moved:
            text = Format("{0} is now {1}, taken from {2}", title, input,
                          ControlTitle(rebinding.other));
            break;
        // The map already holds the swap, so Inputs reads what the other control has now. If Gas
        // had W, Brake had only K, and Gas is given K, the text is "Gas is now K; Brake takes W".
        case RebindResult::Swapped:
            text = Format("{0} is now {1}; {2} takes {3}", title, input,
                          ControlTitle(rebinding.other), Inputs(rebinding.other, key));
            break;
    }
    Log::Info("Controls: {0} on {1}: {2}", EnumName(control), input, EnumName(rebinding.result));
    // Refused and Unchanged leave the bindings as they were, so there is nothing to write.
    if (rebinding.result != RebindResult::Refused && rebinding.result != RebindResult::Unchanged)
        ControlBindingsPrefs::Save();
    if (message) message->text = text;
    // Runs after a refusal as well, because the row still shows "press a key..." and needs its
    // real inputs back.
    Refresh();
}

// Leaves capturing_ set on purpose; whoever calls this relies on Update, OnDisable or OnDestroy to
// release it.
void ControlsScreen::StopListening() { listening_ = DrivingControl::None; }

// The flag makes repeated calls harmless and keeps this screen from switching off a capture it did
// not take.
void ControlsScreen::ReleaseCapture() {
    if (!capturing_) return;
    capturing_ = false;
    Input::SetCapture(false);
}

// Row i of both label lists belongs to kBindable[i], so reordering either side puts inputs beside
// the wrong control. Missing labels are skipped.
void ControlsScreen::Refresh() {
    for (std::size_t i = 0; i < ControlMap::kBindable.size(); ++i) {
        const ControlBinding& binding = ControlMap::Binding(ControlMap::kBindable[i]);
        if (i < keyLabels.size() && keyLabels[i]) keyLabels[i]->text = List(binding.keys, KeyName);
        if (i < buttonLabels.size() && buttonLabels[i])
            buttonLabels[i]->text = List(binding.buttons, ButtonName);
    }
}

// The strings are the registered names and do not follow a renamed member; anything that refers to
// a member by its string must be changed with it.
void ControlsScreen::Describe(Fields<ControlsScreen>& f) {
    f.add("keyLabels", &ControlsScreen::keyLabels)
        .add("buttonLabels", &ControlsScreen::buttonLabels)
        .add("message", &ControlsScreen::message)
        .add("f_mod_sound_name", &ControlsScreen::f_mod_sound_name);
    f.op("Listen", &ControlsScreen::Listen)
        .op("Cancel", &ControlsScreen::Cancel)
        .op("ResetDefaults", &ControlsScreen::ResetDefaults)
        .op("BindKey", &ControlsScreen::BindKey)
        .op("BindButton", &ControlsScreen::BindButton);
}

}  // namespace sc
