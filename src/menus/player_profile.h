#pragma once
// The player profile form's rules: the name kept as valid UTF-8 of a bounded length, the age
// read as a whole number without ever throwing, and a refusal the form shows when it is not.

#include <optional>
#include <string>
#include <string_view>

#include "save/game_data.h"

namespace sc {

class PlayerProfile {
public:
    static constexpr std::size_t kMaxNameCharacters = 24;
    static constexpr int kMaxAge = 120;
    /// Shown by the form when the age is refused.
    static constexpr const char* kAgeRefused = "Age must be a whole number";

    /// The name as stored: blanks trimmed, invalid UTF-8 and control characters dropped, at
    /// most kMaxNameCharacters characters; "Default" when nothing is left.
    static std::string CleanName(std::string_view text);
    /// The age of the text: 0 when empty, the number (at most kMaxAge) when it is digits only
    /// (blanks around allowed); nothing otherwise.
    static std::optional<int> ParseAge(std::string_view text);

    /// Saves the form into the record: `keep` true stores the entered values, false (cancel)
    /// the defaults. An age that is not a whole number leaves the record unchanged and returns
    /// kAgeRefused; otherwise "" and `onceingame` is set.
    static std::string Save(GameData& data, std::string_view name, std::string_view age,
                            bool keep);
};

}  // namespace sc
