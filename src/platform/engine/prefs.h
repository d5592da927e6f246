#pragma once
// The player's preferences (volume, quality, tutorial flags, ...): typed values by key, kept in
// "prefs.json" in the data folder. The file is read on first use and written, atomically, by
// Save. An unreadable file is logged and copied aside, and the store starts empty. Safe from
// any thread.

#include <string>
#include <string_view>

namespace sc {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    /// The int stored under key, or fallback when there is none or the key holds another type.
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the file if anything changed since it was read or last saved; false on failure.
    static bool Save();
    /// Drops unsaved changes; the next use reads the file again (from the data folder of then).
    static void Reload();
};

}  // namespace sc
