#pragma once
// Writes the live progress record to GameData.json and reads it back. Main thread only; the file
// is read and written whole, and every write replaces it atomically.

#include <filesystem>
#include <string>
#include <string_view>

#include "save/game_data.h"
#include "save/gameplay_environment.h"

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

    /// The camera-coordinates file of a level: "<data folder>/<Environment>_Level_<N>_
    /// CameraValues.json", N the 1-based level number.
    static std::filesystem::path CameraValuesPath(GameplayEnvironment environment, int levelNum);
    /// Replaces the camera-coordinates file of the level being played with `dataToSave`;
    /// nothing is written for an empty text or without a level. True when written.
    static bool SaveCameraData(std::string_view dataToSave);
    /// The text of the camera-coordinates file of `environment` at the level being played;
    /// empty when there is no such file or no level.
    static std::string GetCurrentCameraTriggerValues(GameplayEnvironment environment);
    /// The text of the camera-coordinates file of any level; empty when there is none.
    static std::string GetCameraTriggerValues(GameplayEnvironment environment, int levelNum);
};

}  // namespace sc
