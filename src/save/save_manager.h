#pragma once
// Writes the live progress record to GameData.json and reads it back. Main thread only; the file
// is read and written whole, and every write replaces it atomically.

#include <filesystem>
#include <string_view>

#include "save/game_data.h"

namespace sc {

class SaveManager {
public:
    /// The save file: "GameData.json" in the player's data folder.
    static std::filesystem::path DefaultPath();

    /// Writes HUB's live record to `path` ("" for DefaultPath()) when its text differs from the
    /// file's. Without a file (a first start) the live record is reset instead and the defaults
    /// record is written. True when the file was written.
    static bool SaveData(std::string_view path = "");

    /// Fills `obj` from the save file: members the file holds replace its fields. A missing or
    /// empty file is written by SaveData; an unreadable one is reported and copied aside and
    /// `obj` keeps its values. Then the values that index arrays and tables are brought into
    /// the ranges of `defaultDataObj` and the record's level counts.
    static void LoadData(GameData& obj, const GameData& defaultDataObj);
};

}  // namespace sc
