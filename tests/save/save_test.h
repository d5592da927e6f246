#pragma once
// A game with the save components registered, the shipped assets, a fresh data folder and the
// log collected.

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/temp_dir.h"
#include "save/game_data_json.h"
#include "save/hub.h"
#include "save/save_components.h"
#include "telemetry/device_tier.h"

namespace sc::test {

class SaveTest : public ::testing::Test {
protected:
    SaveTest() {
        DataFolder::SetOverride(dir.path());
        Resources::SetRoot(STUNTCAR_ASSETS);
        RegisterSaveComponents();
        RecordDeviceTier(DeviceTier::High);
    }
    ~SaveTest() override {
        RecordDeviceTier(DeviceTier::High);
        DataFolder::SetOverride({});
    }

    /// A HUB from the shipped template; awake, so it has loaded the save file.
    HUB& AddHub() {
        const Template* hub = Template::Load("core/hub");
        EXPECT_NE(hub, nullptr);
        return *Instantiate(*hub).GetComponent<HUB>();
    }

    /// The shipped record of a new player.
    static GameData NewPlayer() {
        GameData data;
        const auto text = Resources::LoadText("save/new_player.json");
        EXPECT_TRUE(text);
        EXPECT_EQ(GameDataJson::Read(text.value_or(""), "new_player.json", data),
                  GameDataJson::ReadResult::Whole);
        return data;
    }

    std::filesystem::path file() const { return dir / "GameData.json"; }
    std::string FileText() const { return ReadAllText(file()).value_or("<no file>"); }
    void WriteFile(std::string_view text) const { ASSERT_TRUE(WriteAllTextAtomic(file(), text)); }

    /// Lines logged so far that begin with `prefix`.
    int Logged(std::string_view prefix) const {
        const std::vector<std::string> lines = log.lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(prefix, 0) == 0;
        }));
    }

    TempDir dir;
    Engine engine;
    Log::Capture log;
};

/// The entries of a table in its order.
template <class K, class V>
std::vector<std::pair<K, V>> Entries(const SerializableDictionary<K, V>& table) {
    return {table.begin(), table.end()};
}

}  // namespace sc::test
