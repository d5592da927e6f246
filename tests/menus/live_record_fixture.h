#pragma once
// The long-lived managers (progress record, sound, ads) in a data folder of the test's own, with
// a fresh preferences store: the fixture of the menu screens that save as they go.

#include <gtest/gtest.h>

#include "app/component_types.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_test_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/temp_dir.h"
#include "platform/engine/template.h"
#include "platform/physics/physics_world.h"
#include "save/hub.h"
#include "save/save_manager.h"

namespace sc::test {

class LiveRecordTest : public ::testing::Test {
protected:
    LiveRecordTest() {
        DataFolder::SetOverride(data_.path());
        PlayerPrefs::Reload();
        Resources::SetRoot(STUNTCAR_ASSETS);
        AudioSystem::Install(std::make_unique<CapturedOutput>(mixed_));
        RegisterComponentTypes();
        PhysicsWorld::Current();
        Instantiate(*Template::Load("core/long_lived"));
    }
    ~LiveRecordTest() override {
        AudioSystem::Shutdown();
        PlayerPrefs::Reload();
        DataFolder::SetOverride({});
    }
    /// The record as the save file holds it.
    GameData Stored() {
        GameData stored;
        SaveManager::LoadData(stored, HUB::Instance()->default_data);
        return stored;
    }

    Log::Capture quiet_;
    TempDir data_;
    std::vector<float> mixed_;
    Engine engine;
};

}  // namespace sc::test
