#pragma once
// The settings screen: music and effect switches and volumes (stored in the save record and
// passed to the sound manager at once), the game's brightness and the quality preset (stored in
// the preferences and applied again at every start), and the rate, privacy and website links.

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
    Ref<Slider> brightness_slider;
    Ref<Slider> SFXSlider, MusicSlider;
    std::string f_mod_sound_name;
    std::string storeAddress = "https://play.google.com/store/apps/details";
    std::string privacyPolicyAddress = "https://stuntcar.example/privacy";
    std::string websiteAddress = "https://stuntcar.example";

    /// The preference keys of the brightness slider and the quality preset.
    static constexpr const char* kBrightnessKey = "Brightness";
    static constexpr const char* kQualityKey = "QualityLevel";
    /// Applies the stored brightness and quality (each start of the menu).
    static void ApplyStored();

    void Awake() override;
    void Start() override;
    void enableThis() override;

    void set_bool_music(bool val);
    void set_bool_sound(bool val);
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
