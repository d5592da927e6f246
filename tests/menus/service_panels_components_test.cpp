// The service screens over the live record: the exit prompt saves before it quits, the profile
// form refuses a bad age on screen, the feedback mail, and the leaderboard's rows.

#include "live_record_fixture.h"

#include "menus/credentials.h"
#include "menus/exit_prompt_panel.h"
#include "menus/leader_board.h"
#include "menus/service_links.h"
#include "platform/device/link_opener.h"
#include "platform/engine/render_settings.h"

namespace sc::test {
namespace {

// Builds each panel by hand on bare objects, calls its button handlers directly, and then looks at
// the save file, the on-screen text or the captured launch command.
class ServicePanelsTest : public LiveRecordTest {
protected:
    ServicePanelsTest() {
    }
    ~ServicePanelsTest() override {
        // Both are static and outlive the test. The launcher set by the feedback test also refers
        // to a local variable that is gone once its body ends.
        Application::quitRequested = false;
        LinkOpener::SetLauncher({});
    }

};

TEST_F(ServicePanelsTest, ExitYesSavesTheProgressThenQuits) {
    ExitPromptPanel& prompt =
        GameObject::Create("ExitPromptPanel").AddComponent<ExitPromptPanel>();
    HUB::Instance()->database.cash = 4321;
    // Changed in memory only at this point. Reload below reads the store again, so the value
    // survives only if ExitYes wrote the preferences before asking to quit.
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
    EXPECT_EQ(credentials.message->text, "Profile saved");

    // Comes after a good save, so the stored 19 shows that the refused form wrote nothing over the
    // earlier age.
    credentials.age->SetText("nineteen");
    credentials.save_continue();
    EXPECT_EQ(credentials.message->text, "Age must be a whole number");
    EXPECT_EQ(Stored().age, 19);
}

TEST_F(ServicePanelsTest, FeedbackMailAndLeaderboardRows) {
    std::vector<std::string> opened;
    // Records the command instead of starting a mail program, and returns true to report a
    // successful launch.
    LinkOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        opened = argv;
        return true;
    });
    GameObject::Create("EmailUs").AddComponent<EmailUs>().EmailUss();
    // The program and the link are separate arguments, and the spaces of the body must arrive as
    // %20 to keep the link valid.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "xdg-open", "mailto:support@stuntcar.example?subject=feedback"
                                      "&body=please%20type%20your%20message%20here"}));

    LeaderBoard& board = GameObject::Create("LeaderBoard").AddComponent<LeaderBoard>();
    board.leaderBoardItem = TemplateRef(std::string("ui/leaderboard_row"));
    board.contentPanel = &GameObject::Create("Content").transform();
    board.SpawnAllPlayersData();
    // Filling appends and does not clear: 50 rows and 50 more make 100.
    board.SpawnAllPlayersData();
    ASSERT_EQ(board.PlayersInfo.size(), 100u) << "a second fill adds another 50 rows";
    for (const auto& row : board.PlayersInfo) {
        // A row still reading "Player" counts as one whose name was not filled in.
        EXPECT_NE(row->playerName->text, "Player") << "every row named";
        EXPECT_EQ(row->transform().parent(), board.contentPanel.get());
    }
}

}  // namespace
}  // namespace sc::test
