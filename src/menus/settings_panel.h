#pragma once
// The settings screen: music and effect switches and volumes (stored in the save record and
// passed to the sound manager at once), the game's brightness, the quality preset and the ghost
// car switch (stored in the preferences and applied again at every start), the rate, privacy
// and website links, and the way to the controls, profile, leaderboard and feedback screens.
// Each switch is one button whose on pair or off pair of pictures shows its state; each volume
// a slider with a step down and a step up, so keys and controllers reach everything.

#include <vector>
#include <string>

#include "menus/menu_panel.h"
#include "platform/engine/game_object.h"
#include "platform/ui/slider.h"

namespace sc {

class SettingsPanel final : public MenuPanel {
public:
    static inline Ref<SettingsPanel> Instance;
    /// Filled with the application's identifier when the rating link is opened.
    static inline std::string applicationIdentifier;

    std::vector<Ref<GameObject>> music_on_off;  ///< 0, 1: music on; 2, 3: off
    std::vector<Ref<GameObject>> sound_on_off;  ///< 0, 1: effects on; 2, 3: off
    std::vector<Ref<GameObject>> ghost_on_off;  ///< 0, 1: ghost car on; 2, 3: off
    std::vector<Ref<GameObject>> qualityMarks;  ///< shown on the chosen quality: low, mid, high
    Ref<Slider> brightness_slider;
    Ref<Slider> SFXSlider, MusicSlider;
    std::string f_mod_sound_name;
    std::string storeAddress = "https://play.google.com/store/apps/details";
    std::string privacyPolicyAddress = "https://stuntcar.example/privacy";
    std::string websiteAddress = "https://stuntcar.example";

    /// The preference keys of the brightness slider and the quality preset.
    static constexpr const char* kBrightnessKey = "Brightness";
    static constexpr const char* kQualityKey = "QualityLevel";
    /// The preference of the ghost car (1 shown, 0 hidden; shown when not stored).
    static constexpr const char* kShowGhostKey = "ShowGhost";
    /// Applies the stored brightness and quality (each start of the game); a quality chosen
    /// already (on the command line) wins. A stored quality then outlasts the device tier's and
    /// the levels' presets.
    static void ApplyStored();
    /// Whether the player wants the ghost car shown.
    static bool ShowGhost();

    void Awake() override;
    void Start() override;
    void enableThis() override;

    void set_bool_music(bool val);
    void set_bool_sound(bool val);
    void set_bool_ghost(bool val);
    /// The switches' buttons: the opposite of the stored state.
    void ToggleMusic();
    void ToggleSound();
    void ToggleGhost();
    /// The step buttons: move a slider by `delta` (its change is stored as a drag's is).
    void StepMusic(float delta);
    void StepSound(float delta);
    void StepBrightness(float delta);
    /// Opens another menu screen by its object's name (controls, profile, ...).
    void OpenScreen(const std::string& objectName);
    void MusicChanger();
    void SoundChanger();
    void set_values();
    void set_sliders_value_first();
    void set_brightness();
    void QualitySettings(int settingParameter);
    void PlayButtonClickSound();
    void RateUS();
    void PrivacyPolicy();
    void WebsiteLink();
    void openUrl(const std::string& urlstring);

    static void Describe(Fields<SettingsPanel>& f);
};

}  // namespace sc
