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

// Far above any player's record (a few kilobytes); a larger file is refused as unreadable, so a
// hostile one cannot stall the start.
constexpr std::uintmax_t kMaxSaveBytes = 16 << 20;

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

// Anything at the path, links followed: a folder or a FIFO there is not a first start, and the
// write that meets it fails without resetting the record.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::status(path, ec));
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

// Writes the record unless the file holds its text already.
bool WriteIfChanged(const fs::path& file, const GameData& record) {
    const std::string text = GameDataJson::Write(record);
    if (ReadAllText(file, kMaxSaveBytes) == text) return false;
    return Replace(file, text);
}

// A first start: the live record becomes a new player's (on a Low-tier device with the whole
// game unlocked) and is written as it is then, so the file holds what the player has.
void StartNewPlayer(const fs::path& file, GameData& record, const GameData& defaults) {
    {
        const ResetScope resetting;
        HUB* hub = HUB::Instance();
        if (hub && &hub->database == &record)
            hub->ResetGameData();
        else
            record.ResetGameData();
    }
    record.ClampToRange(defaults);
    WriteIfChanged(file, record);
}

// Reads the file into the record; an unreadable file, or one read in part, is reported and kept
// beside the file before any save can replace it.
void ReadSaveFile(const fs::path& file, GameData& record) {
    if (!FileExists(file)) {
        Log::Error("SaveManager: {0} is not a regular file; the progress in memory is kept",
                   file.string());
        return;
    }
    const std::optional<std::string> text = ReadAllText(file, kMaxSaveBytes);
    if (text && text->empty()) {
        SaveManager::SaveData(file.string());
        return;
    }
    const GameDataJson::ReadResult result =
        text ? GameDataJson::Read(*text, file.filename().string(), record)
             : GameDataJson::ReadResult::Unparsable;
    if (result == GameDataJson::ReadResult::Unparsable) {
        Log::Error("SaveManager: cannot read {0}; the progress in memory is kept", file.string());
        KeepAside(file);
    } else if (result == GameDataJson::ReadResult::WithProblems) {
        Log::Error("SaveManager: parts of {0} could not be read; the rest is loaded",
                   file.string());
        KeepAside(file);
    }
}

}  // namespace

fs::path SaveManager::DefaultPath() { return DataFolder::File("GameData.json"); }

bool SaveManager::SaveData(std::string_view path) {
    const fs::path file = path.empty() ? DefaultPath() : fs::path(path);
    Log::Info("Trying to save file:  [{0}]  Data : []", file.string());
    // The first start writes the file once its reset is done.
    if (g_resetting) return false;
    HUB* hub = HUB::Instance();
    if (!hub) {
        Log::Error("SaveManager: no HUB holds the progress record; nothing saved");
        return false;
    }
    if (!Exists(file))
        Log::Warning("SaveManager: {0} has gone; writing the progress in memory", file.string());
    return WriteIfChanged(file, hub->database);
}

void SaveManager::LoadData(GameData& obj, const GameData& defaultDataObj) {
    const fs::path file = DefaultPath();
    RemoveStaleTemporaries(file);
    if (Exists(file)) {
        ReadSaveFile(file, obj);
        obj.ClampToRange(defaultDataObj);
    } else {
        Log::Info("File not found: ");
        StartNewPlayer(file, obj, defaultDataObj);
    }
    Log::Info("{0}", file.string());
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
    if (Exists(file)) text = ReadAllText(file, kMaxSaveBytes).value_or(std::string());
    Log::Info("Existing Camera values string is: {0}", text);
    return text;
}

}  // namespace sc
