// The settings screen: switches and volumes stored at once and shown again after a restart;
// brightness and quality stored in the preferences and applied at the next start; the links.

#include "live_record_fixture.h"

#include "audio/sound_controller.h"
#include "audio/sound_manager.h"
#include "level/level_items_container.h"
#include "menus/settings_panel.h"
#include "platform/device/link_opener.h"
#include "platform/engine/render_settings.h"
#include "platform/render/brightness.h"

namespace sc::test {
namespace {

// Builds a SettingsPanel by hand, with only the sliders and music pictures these tests touch, on
// top of the stored record that LiveRecordTest gives access to through Stored().
class SettingsPanelTest : public LiveRecordTest {
protected:
    SettingsPanelTest() {
        // The launcher replaces the real opening of links. It keeps the last argument, which is
        // the address, and returns true to report success.
        LinkOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        GameObject::Create("SoundController").AddComponent<SoundController>();
        GameObject& object = GameObject::Create("SettingsPanel");
        panel = &object.AddComponent<SettingsPanel>();
        // The loop goes over pointers to the panel's own Ref fields, so the assignment fills the
        // panel itself and not a copy.
        for (Ref<Slider>* slider : {&panel->MusicSlider, &panel->SFXSlider,
                                    &panel->brightness_slider}) {
            *slider = &GameObject::Create("Slider").AddComponent<Slider>();
        }
        // The pictures start inactive, so one found active later was switched on by the panel.
        // Numbers 0 and 1 are shown while music is on, 2 and 3 while it is off.
        for (int i = 0; i < 4; ++i) {
            GameObject& picture = GameObject::Create("music");
            picture.SetActive(false);
            panel->music_on_off.push_back(&picture);
        }
    }
    ~SettingsPanelTest() override {
        // The launcher, brightness and quality are static and outlive the test, so they are put
        // back here for whichever test runs next.
        LinkOpener::SetLauncher({});
        Brightness::SetSlider(Brightness::kNeutralSlider);
        QualitySettings::SetQualityLevel(2);
        QualitySettings::chosenByPlayer = false;
    }

    SettingsPanel* panel = nullptr;
    std::vector<std::string> opened;
};

TEST_F(SettingsPanelTest, SoundSettingsAreStoredAtOnceAndShownAfterARestart) {
    panel->set_bool_music(false);
    EXPECT_FALSE(Stored().ismusic);
    panel->set_bool_music(true);
    EXPECT_TRUE(Stored().ismusic);
    panel->set_bool_sound(false);
    EXPECT_FALSE(Stored().issound);

    panel->MusicSlider->SetValue(0.25f, false);
    // MusicChanger takes no argument and works from the slider's position, so the slider has to be
    // moved first.
    panel->MusicChanger();
    panel->SFXSlider->SetValue(0.75f, false);
    panel->SoundChanger();
    const GameData stored = Stored();
    EXPECT_FLOAT_EQ(stored.music_slider, 0.25f);
    EXPECT_FLOAT_EQ(stored.sound_slider, 0.75f);

    // The next start reads the file; the screen opens on what it holds.
    HUB::Instance()->database = stored;
    // Moving both sliders to 1 first makes the later 0.25 and 0.75 proof that enableThis set them
    // from the database.
    panel->MusicSlider->SetValue(1, false);
    panel->SFXSlider->SetValue(1, false);
    panel->enableThis();
    EXPECT_FLOAT_EQ(panel->MusicSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(panel->SFXSlider->value(), 0.75f);
    EXPECT_TRUE(panel->music_on_off[0]->activeSelf()) << "music-on pictures";
}

TEST_F(SettingsPanelTest, BrightnessAndQualityAreAppliedAgainAtTheNextStart) {
    panel->brightness_slider->SetValue(0.2f, false);
    panel->set_brightness();
    panel->QualitySettings(0);
    // Level 0 was accepted just before, so a level still at 0 shows that 3 was ignored and neither
    // stored nor rounded down to a valid level.
    panel->QualitySettings(3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "3 changes nothing";

    // The values in memory are wiped before ApplyStored runs, so 0.2 and level 0 can only come
    // back from the preferences.
    Brightness::SetSlider(Brightness::kNeutralSlider);
    QualitySettings::SetQualityLevel(2);
    QualitySettings::chosenByPlayer = false;  // a new start
    PlayerPrefs::Reload();
    SettingsPanel::ApplyStored();
    EXPECT_FLOAT_EQ(Brightness::slider(), 0.2f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // The slider position is not the scale itself: a slider at 0.2 must still give a scale above
    // 0.3.
    EXPECT_GT(Brightness::scale(), 0.3f) << "the lowest setting still shows the game";
}

TEST_F(SettingsPanelTest, ASwitchShowsOneStateAndTheGhostCarIsShownUntilSwitchedOff) {
    panel->set_bool_music(false);
    EXPECT_FALSE(panel->music_on_off[0]->activeSelf() || panel->music_on_off[1]->activeSelf());
    EXPECT_TRUE(panel->music_on_off[2]->activeSelf() && panel->music_on_off[3]->activeSelf());
    panel->ToggleMusic();
    EXPECT_TRUE(Stored().ismusic);
    EXPECT_TRUE(panel->music_on_off[0]->activeSelf() && !panel->music_on_off[2]->activeSelf());

    EXPECT_TRUE(SettingsPanel::ShowGhost()) << "on for a new player";
    panel->ToggleGhost();
    PlayerPrefs::Reload();
    EXPECT_FALSE(SettingsPanel::ShowGhost()) << "stored at once";
    // The fallback passed here is 1, so reading 0 proves the key was really written.
    EXPECT_EQ(PlayerPrefs::GetInt("ShowGhost", 1), 0);
}

TEST_F(SettingsPanelTest, TheChosenQualityOutlastsALevelsPreset) {
    panel->QualitySettings(1);
    // The level asks for its own quality after the player has chosen 1, and the player's choice
    // must win.
    GameObject::Create("Level").AddComponent<LevelItemsContainer>().SetQualityPreference({});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(SettingsPanelTest, LinksOpenTheStorePageThePolicyAndTheWebsite) {
    panel->RateUS();
    panel->PrivacyPolicy();
    panel->WebsiteLink();
    // The file address must not reach the launcher. The whole list is compared below, so an extra
    // entry would fail the test.
    panel->openUrl("file:///etc/passwd");
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=com.stuntcar.game",
                          "https://stuntcar.example/privacy", "https://stuntcar.example"}));
    EXPECT_EQ(SettingsPanel::applicationIdentifier, "com.stuntcar.game");
}

}  // namespace
}  // namespace sc::test
