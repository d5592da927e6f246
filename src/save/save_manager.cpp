#include "save/save_manager.h"

#include <optional>
#include <string>

#include "core/game_manager.h"
#include "platform/engine/files.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "save/game_data_json.h"
#include "save/hub.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// True while a first start resets the live record: the saves the reset asks for write nothing,
// the save that started it writes the file.
bool g_resetting = false;

// An unreadable save file that could not be copied aside yet; it is not replaced until it is.
fs::path g_unsavedCopy;

class ResetScope {
public:
    ResetScope() { g_resetting = true; }
    ~ResetScope() { g_resetting = false; }
    ResetScope(const ResetScope&) = delete;
    ResetScope& operator=(const ResetScope&) = delete;
};

// The 1-based level the game manager is playing, or nothing (logged) without a level.
std::optional<int> CurrentLevel() {
    const GameManager* game = GameManager::Instance.get();
    if (!game) {
        Log::Error("SaveManager: no level is being played; no camera values file");
        return std::nullopt;
    }
    return game->GetCurrentLevel();
}

// Any entry at the path, even one that is not a regular file: such an entry is not a first
// start, and the write that meets it fails without resetting the record.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Copies an unreadable save file aside; remembers it when the copy fails.
void KeepAside(const fs::path& file) {
    if (const std::optional<fs::path> copy = CopyAside(file)) {
        Log::Error("SaveManager: a copy of the unreadable {0} is kept as {1}", file.string(),
                   copy->string());
        g_unsavedCopy.clear();
    } else {
        g_unsavedCopy = file;
    }
}

bool Replace(const fs::path& file, const std::string& text) {
    if (text.empty()) return false;
    if (!g_unsavedCopy.empty() && g_unsavedCopy == file) {
        KeepAside(file);
        if (!g_unsavedCopy.empty()) {
            Log::Error("SaveManager: {0} is unreadable and cannot be copied aside; "
                       "not replacing it", file.string());
            return false;
        }
    }
    if (!WriteAllTextAtomic(file, text)) return false;
    Log::Info("SaveManager: saved {0}", file.string());
    return true;
}

}  // namespace

fs::path SaveManager::DefaultPath() { return DataFolder::File("GameData.json"); }

bool SaveManager::SaveData(std::string_view path) {
    const fs::path file = path.empty() ? DefaultPath() : fs::path(path);
    Log::Info("Trying to save file:  [{0}]  Data : []", file.string());
    HUB* hub = HUB::Instance();
    if (!hub) {
        Log::Error("SaveManager: no HUB holds the progress record; nothing saved");
        return false;
    }
    if (Exists(file)) {
        const std::optional<std::string> old = ReadAllText(file);
        const std::string text = GameDataJson::Write(hub->database);
        if (old && *old == text) return false;
        return Replace(file, text);
    }
    if (g_resetting) return false;
    {
        const ResetScope resetting;
        hub->ResetGameData();
    }
    return Replace(file, GameDataJson::Write(hub->default_data));
}

void SaveManager::LoadData(GameData& obj, const GameData& defaultDataObj) {
    const fs::path file = DefaultPath();
    if (Exists(file)) {
        const std::optional<std::string> text = ReadAllText(file);
        if (text && text->empty()) {
            SaveData(file.string());
            obj.ClampToRange(defaultDataObj);
            return;
        }
        const GameDataJson::ReadResult result =
            text ? GameDataJson::Read(*text, file.filename().string(), obj)
                 : GameDataJson::ReadResult::Unparsable;
        if (result == GameDataJson::ReadResult::Unparsable) {
            Log::Error("SaveManager: cannot read {0}; the progress in memory is kept",
                       file.string());
            KeepAside(file);
        } else if (result == GameDataJson::ReadResult::WithProblems) {
            Log::Error("SaveManager: parts of {0} could not be read; the rest is loaded",
                       file.string());
            KeepAside(file);
        }
    } else {
        Log::Info("File not found: ");
        SaveData(file.string());
    }
    Log::Info("{0}", file.string());
    obj.ClampToRange(defaultDataObj);
}

fs::path SaveManager::CameraValuesPath(GameplayEnvironment environment, int levelNum) {
    return Format("{0}/{1}_Level_{2}_CameraValues.json", DataFolder::Path().string(),
                  environment, levelNum);
}

bool SaveManager::SaveCameraData(std::string_view dataToSave) {
    if (dataToSave.empty()) return false;
    const GameManager* game = GameManager::Instance.get();
    const std::optional<int> level = CurrentLevel();
    if (!game || !level) return false;
    const fs::path file = CameraValuesPath(game->CurrentSelectedEnvironment(), *level);
    if (!WriteAllTextAtomic(file, dataToSave)) return false;
    Log::Info("SaveManager: saved {0}", file.string());
    return true;
}

std::string SaveManager::GetCurrentCameraTriggerValues(GameplayEnvironment environment) {
    const std::optional<int> level = CurrentLevel();
    if (!level) return std::string();
    return GetCameraTriggerValues(environment, *level);
}

std::string SaveManager::GetCameraTriggerValues(GameplayEnvironment environment, int levelNum) {
    const fs::path file = CameraValuesPath(environment, levelNum);
    std::string text;
    if (Exists(file)) text = ReadAllText(file).value_or(std::string());
    Log::Info("Existing Camera values string is: {0}", text);
    return text;
}

}  // namespace sc
