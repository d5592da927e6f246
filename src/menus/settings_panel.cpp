#include "menus/settings_panel.h"

#include "audio/sound_controller.h"
#include "audio/sound_manager.h"
#include "menus/ui_controller.h"
#include "platform/device/device.h"
#include "platform/device/link_opener.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/render/brightness.h"
#include "save/hub.h"
#include "save/save_manager.h"
#include "telemetry/device_performance.h"

namespace sc {
namespace {

void ShowPair(const std::vector<Ref<GameObject>>& pictures, bool on) {
    for (std::size_t i = on ? 0 : 2; i < (on ? 2u : 4u) && i < pictures.size(); ++i) {
        if (pictures[i]) pictures[i]->SetActive(true);
    }
}

}  // namespace

void SettingsPanel::ApplyStored() {
    if (PlayerPrefs::HasKey(kBrightnessKey)) {
        Brightness::SetSlider(PlayerPrefs::GetFloat(kBrightnessKey, Brightness::kNeutralSlider));
    }
    if (PlayerPrefs::HasKey(kQualityKey)) {
        DevicePerformance::SetQualitySettings(
            static_cast<QualityLevel>(PlayerPrefs::GetInt(kQualityKey, 2)));
    }
}

void SettingsPanel::Awake() {
    Instance = this;
    ApplyStored();
}

void SettingsPanel::Start() {
    if (UiController* controller = UiController::Instance.get()) controller->AddPanel(*this);
    disableThis();
}

void SettingsPanel::enableThis() {
    // The screen always opens on the stored switches and volumes.
    set_values();
    set_sliders_value_first();
    if (brightness_slider) brightness_slider->SetValue(Brightness::slider(), false);
    MenuPanel::enableThis();
}

void SettingsPanel::set_bool_music(bool val) {
    HUB* hub = HUB::Instance();
    if (!hub) return;
    hub->database.ismusic = val;
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->MusicController(val);
        if (val) sound->MainMenuMusic();
    }
    set_values();
    SaveManager::SaveData("");
}

void SettingsPanel::set_bool_sound(bool val) {
    HUB* hub = HUB::Instance();
    if (!hub) return;
    hub->database.issound = val;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->SFXController(val);
    set_values();
    SaveManager::SaveData("");
}

void SettingsPanel::MusicChanger() {
    if (!MusicSlider) return;
    const float v = MusicSlider->value();
    if (SoundController* controller = SoundController::Instance.get()) {
        controller->SetMusicVolume(v);
    }
    if (SoundManager* sound = SoundManager::Instance.get()) sound->MusicWithSlider(v);
    SaveManager::SaveData("");
}

void SettingsPanel::SoundChanger() {
    if (!SFXSlider) return;
    const float v = SFXSlider->value();
    if (SoundController* controller = SoundController::Instance.get()) {
        controller->SetSoundVolume(v);
    }
    if (SoundManager* sound = SoundManager::Instance.get()) sound->SfxWithSlider(v);
    SaveManager::SaveData("");
}

void SettingsPanel::set_values() {
    const HUB* hub = HUB::Instance();
    if (!hub) return;
    ShowPair(music_on_off, hub->database.ismusic);
    ShowPair(sound_on_off, hub->database.issound);
}

void SettingsPanel::set_sliders_value_first() {
    const HUB* hub = HUB::Instance();
    if (!hub) return;
    if (MusicSlider) MusicSlider->SetValue(hub->database.music_slider, false);
    if (SFXSlider) SFXSlider->SetValue(hub->database.sound_slider, false);
}

void SettingsPanel::set_brightness() {
    if (!brightness_slider) return;
    Brightness::SetSlider(brightness_slider->value());
    PlayerPrefs::SetFloat(kBrightnessKey, Brightness::slider());
    PlayerPrefs::Save();
}

void SettingsPanel::QualitySettings(int settingParameter) {
    if (settingParameter < 0 || settingParameter > 2) return;
    DevicePerformance::SetQualitySettings(static_cast<QualityLevel>(settingParameter));
    PlayerPrefs::SetInt(kQualityKey, settingParameter);
    PlayerPrefs::Save();
}

void SettingsPanel::PlayButtonClickSound() {
    f_mod_sound_name = "Select";
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->play_oneshot(sound->sfx, FmodEventmanager::UI, f_mod_sound_name);
    }
}

void SettingsPanel::RateUS() {
    applicationIdentifier = Device::identifier();
    openUrl(storeAddress + "?id=" + LinkOpener::PercentEncode(applicationIdentifier));
}

void SettingsPanel::PrivacyPolicy() { openUrl(privacyPolicyAddress); }

void SettingsPanel::WebsiteLink() { openUrl(websiteAddress); }

void SettingsPanel::openUrl(const std::string& urlstring) { LinkOpener::Open(urlstring); }

void SettingsPanel::Describe(Fields<SettingsPanel>& f) {
    f.add("music_on_off", &SettingsPanel::music_on_off)
        .add("sound_on_off", &SettingsPanel::sound_on_off)
        .add("brightness_slider", &SettingsPanel::brightness_slider)
        .add("f_mod_sound_name", &SettingsPanel::f_mod_sound_name)
        .add("SFXSlider", &SettingsPanel::SFXSlider)
        .add("MusicSlider", &SettingsPanel::MusicSlider)
        .add("storeAddress", &SettingsPanel::storeAddress)
        .add("privacyPolicyAddress", &SettingsPanel::privacyPolicyAddress)
        .add("websiteAddress", &SettingsPanel::websiteAddress);
    f.op("set_bool_music", &SettingsPanel::set_bool_music)
        .op("set_bool_sound", &SettingsPanel::set_bool_sound)
        .op("MusicChanger", &SettingsPanel::MusicChanger)
        .op("SoundChanger", &SettingsPanel::SoundChanger)
        .op("set_brightness", &SettingsPanel::set_brightness)
        .op("QualitySettings", &SettingsPanel::QualitySettings)
        .op("PlayButtonClickSound", &SettingsPanel::PlayButtonClickSound)
        .op("RateUS", &SettingsPanel::RateUS)
        .op("PrivacyPolicy", &SettingsPanel::PrivacyPolicy)
        .op("WebsiteLink", &SettingsPanel::WebsiteLink);
}

}  // namespace sc
