/*
 * Stores the driving controls' key and gamepad bindings in PlayerPrefs as text and reads them
 * back. Save writes one entry per bindable control, made by Text; Load starts from the defaults,
 * lays each entry that Parse accepts over them, and then checks the resulting set as a whole. The
 * live bindings stay in ControlMap, so nothing is cached here.
 */
#include "platform/input/control_bindings_prefs.h"

#include <algorithm>
#include <set>

#include "platform/engine/log.h"
#include "platform/engine/prefs.h"

namespace sc {
namespace {

// The words are views into `text` and live no longer than it does. Only spaces separate, and runs
// of them count as one: " A  B " gives "A" and "B".
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        // The last word has no space after it; min turns npos into the remaining length.
        const std::size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

template <class T>
std::string Names(const std::vector<T>& inputs) {
    std::string text;
    for (const T input : inputs) {
        if (!text.empty()) text += ' ';
        text += EnumName(input);
    }
    return text;
}

// The names of one side of the bar, each once; none when a name is unknown or a key reserved.
template <class T>
std::optional<std::vector<T>> ParseNames(std::string_view text) {
    // Blank text gives an empty list, not nullopt; Parse turns that down itself.
    std::vector<T> inputs;
    for (const std::string_view word : Words(text)) {
        const std::optional<T> input = ParseEnum<T>(word);
        if (!input) return std::nullopt;
        if constexpr (std::is_same_v<T, Key>) {
            if (ControlMap::Reserved(*input)) return std::nullopt;
        }
        if (std::find(inputs.begin(), inputs.end(), *input) == inputs.end())
            inputs.push_back(*input);
    }
    return inputs;
}

// Whether the binding holds an input seen already; adds its inputs to those seen.
bool Clashes(const ControlBinding& binding, std::set<Key>& keys, std::set<GamepadButton>& buttons) {
    for (const Key key : binding.keys)
        if (keys.count(key)) return true;
    for (const GamepadButton button : binding.buttons)
        if (buttons.count(button)) return true;
    // Added only after both checks, so a binding is compared with earlier controls and not with
    // itself.
    keys.insert(binding.keys.begin(), binding.keys.end());
    buttons.insert(binding.buttons.begin(), binding.buttons.end());
    return false;
}

}  // namespace

// Built from the enum name, so renaming a control leaves its stored binding unread.
std::string ControlBindingsPrefs::PrefKey(DrivingControl control) {
    return "Controls_" + std::string(EnumName(control));
}

std::string ControlBindingsPrefs::Text(const ControlBinding& binding) {
    return Names(binding.keys) + " | " + Names(binding.buttons);
}

std::optional<ControlBinding> ControlBindingsPrefs::Parse(std::string_view text) {
    const std::size_t bar = text.find('|');
    // Exactly one bar is accepted: keys to its left, buttons to its right, at least one of each.
    // The spaces that Text puts around the bar are skipped by Words.
    if (bar == std::string_view::npos || text.find('|', bar + 1) != std::string_view::npos)
        return std::nullopt;
    auto keys = ParseNames<Key>(text.substr(0, bar));
    auto buttons = ParseNames<GamepadButton>(text.substr(bar + 1));
    if (!keys || !buttons || keys->empty() || buttons->empty()) return std::nullopt;
    return ControlBinding{std::move(*keys), std::move(*buttons)};
}

void ControlBindingsPrefs::Load() {
    // Reset first, so that a control with a missing or damaged entry gets its default rather than
    // a binding set earlier in the session.
    ControlMap::ResetToDefaults();
    for (const DrivingControl control : ControlMap::kBindable) {
        const std::string key = PrefKey(control);
        if (!PlayerPrefs::HasKey(key)) continue;
        const std::string text = PlayerPrefs::GetString(key);
        if (std::optional<ControlBinding> binding = Parse(text)) {
            ControlMap::SetBinding(control, std::move(*binding));
        } else {
            Log::Warning("Controls: the stored binding of {0} (\"{1}\") is damaged; its default "
                         "is used",
                         EnumName(control), text);
        }
    }
    // One input holding two controls would drive both at once.
    std::set<Key> keys;
    std::set<GamepadButton> buttons;
    // Needs a second pass over the finished set, because a stored binding may also clash with the
    // default of a control that has no entry. One clash resets all controls, while the stored text
    // stays as it is.
    for (const DrivingControl control : ControlMap::kBindable) {
        if (!Clashes(ControlMap::Binding(control), keys, buttons)) continue;
        Log::Warning("Controls: the stored bindings give one input to two controls; the defaults "
                     "are used");
        ControlMap::ResetToDefaults();
        return;
    }
}

void ControlBindingsPrefs::Save() {
    // Controls still on their defaults are written too, so the next Load takes them from the
    // stored text.
    for (const DrivingControl control : ControlMap::kBindable)
        PlayerPrefs::SetString(PrefKey(control), Text(ControlMap::Binding(control)));
    PlayerPrefs::Save();
}

}  // namespace sc
