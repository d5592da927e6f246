// The service screens over the live record: the exit prompt saves before it quits, the profile
// form refuses a bad age on screen, the feedback mail, and the leaderboard's rows.

#include <gtest/gtest.h>

#include "app/component_types.h"
#include "menus/credentials.h"
#include "menus/exit_prompt_panel.h"
#include "menus/leader_board.h"
#include "menus/service_links.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_test_output.h"
#include "platform/device/link_opener.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/resources.h"
#include "platform/engine/temp_dir.h"
#include "platform/engine/template.h"
#include "platform/physics/physics_world.h"
#include "save/hub.h"
#include "save/save_manager.h"

namespace sc::test {
namespace {

class ServicePanelsTest : public ::testing::Test {
protected:
    ServicePanelsTest() {
        DataFolder::SetOverride(data_.path());
        PlayerPrefs::Reload();
        Resources::SetRoot(STUNTCAR_ASSETS);
        AudioSystem::Install(std::make_unique<CapturedOutput>(mixed_));
        RegisterComponentTypes();
        PhysicsWorld::Current();
        Instantiate(*Template::Load("core/long_lived"));
    }
    ~ServicePanelsTest() override {
        Application::quitRequested = false;
        LinkOpener::SetLauncher({});
        AudioSystem::Shutdown();
        PlayerPrefs::Reload();
        DataFolder::SetOverride({});
    }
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

TEST_F(ServicePanelsTest, ExitYesSavesTheProgressThenQuits) {
    ExitPromptPanel& prompt =
        GameObject::Create("ExitPromptPanel").AddComponent<ExitPromptPanel>();
    HUB::Instance()->database.cash = 4321;
    PlayerPrefs::SetInt("unsaved", 1);
    prompt.ExitYes();
    EXPECT_TRUE(Application::quitRequested);
    EXPECT_EQ(Stored().cash, 4321);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("unsaved"), 1);
}

TEST_F(ServicePanelsTest, TheProfileRefusesABadAgeOnScreenAndKeepsTheStoredOne) {
    GameObject& form = GameObject::Create("Profile");
    Credentials& credentials = form.AddComponent<Credentials>();
    credentials.name = &GameObject::Create("Name").AddComponent<InputField>();
    credentials.age = &GameObject::Create("Age").AddComponent<InputField>();
    credentials.message = &form.AddComponent<Text>();
    credentials.name->SetText("Ana");
    credentials.age->SetText("19");
    credentials.save_continue();
    EXPECT_EQ(Stored().player_name, "Ana");
    EXPECT_EQ(Stored().age, 19);
    EXPECT_EQ(credentials.message->text, "");

    credentials.age->SetText("nineteen");
    credentials.save_continue();
    EXPECT_EQ(credentials.message->text, "Age must be a whole number");
    EXPECT_EQ(Stored().age, 19);
}

TEST_F(ServicePanelsTest, FeedbackMailAndLeaderboardRows) {
    std::vector<std::string> opened;
    LinkOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        opened = argv;
        return true;
    });
    GameObject::Create("EmailUs").AddComponent<EmailUs>().EmailUss();
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "xdg-open", "mailto:support@stuntcar.example?subject=feedback"
                                      "&body=please%20type%20your%20message%20here"}));

    LeaderBoard& board = GameObject::Create("LeaderBoard").AddComponent<LeaderBoard>();
    board.leaderBoardItem = TemplateRef(std::string("ui/leaderboard_row"));
    board.contentPanel = &GameObject::Create("Content").transform();
    board.SpawnAllPlayersData();
    board.SpawnAllPlayersData();
    ASSERT_EQ(board.PlayersInfo.size(), 100u) << "a second fill adds another 50 rows";
    for (const auto& row : board.PlayersInfo) {
        EXPECT_NE(row->playerName->text, "Player") << "every row named";
        EXPECT_EQ(row->transform().parent(), board.contentPanel.get());
    }
}

}  // namespace
}  // namespace sc::test
