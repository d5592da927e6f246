#pragma once
// The player's key and button bindings kept in the preferences, one entry a control:
//   "Controls_Gas": "Right D | A DpadRight"   (keys, a bar, controller buttons)
// An entry that does not read (an unknown name, a key with a job of its own, nothing bound, or
// an input another control holds too) is logged and that control keeps its default. Main
// thread only.

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/control_map.h"

namespace sc {

class ControlBindingsPrefs {
public:
    /// The preference key of a control's entry: "Controls_" + its name.
    static std::string PrefKey(DrivingControl control);
    /// The entry's text of a binding, and the binding of an entry's text (none: damaged).
    static std::string Text(const ControlBinding& binding);
    static std::optional<ControlBinding> Parse(std::string_view text);

    /// Sets the control map from the stored entries; controls without one get their default.
    static void Load();
    /// Stores every control's binding (and writes the preferences file).
    static void Save();
};

}  // namespace sc
