/*
 * Connects the settings controls to where their values live. Music and effects go to the progress
 * record and the sound objects; brightness, quality and the ghost car go to the preferences.
 * ApplyStored brings brightness and quality back without needing a panel object. Opening the
 * screen refreshes its switches, sliders and quality marks before it becomes visible, and each
 * change handler applies the new value and then saves it.
 */
#include "menus/settings_panel.h"

#include <cmath>

#include "audio/sound_controller.h"
#include "audio/sound_manager.h"
#include "menus/ui_controller.h"
#include "platform/device/device.h"
#include "platform/device/link_opener.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render_settings.h"
#include "platform/render/brightness.h"
#include "save/hub.h"
#include "save/save_manager.h"
#include "telemetry/device_performance.h"

namespace sc {
namespace {

// Shows the matching pair of a switch's pictures and hides the other, so a switch shows one
// state only.
void ShowPair(const std::vector<Ref<GameObject>>& pictures, bool on) {
    // Pictures past the fourth are left alone, and a shorter list is accepted.
    for (std::size_t i = 0; i < pictures.size() && i < 4; ++i) {
        // Indices 0 and 1 are active when on is true, 2 and 3 when it is false.
        if (pictures[i]) pictures[i]->SetActive((i < 2) == on);
    }
}

void Step(Slider* slider, float delta) {
    // An infinite or NaN step is dropped, as adding it would destroy the slider's value.
    if (slider && std::isfinite(delta)) slider->SetValue(slider->value() + delta);
}

}  // namespace

void SettingsPanel::ApplyStored() {
    // Brightness is touched only when a value was stored; otherwise it stays as it is.
    if (PlayerPrefs::HasKey(kBrightnessKey)) {
        Brightness::SetSlider(PlayerPrefs::GetFloat(kBrightnessKey, Brightness::kNeutralSlider));
    }
    // The default of -1 lies outside 0 to 2, so a missing key never picks a preset.
    const int quality = PlayerPrefs::GetInt(kQualityKey, -1);
    if (quality >= 0 && quality <= 2 && !QualitySettings::chosenByPlayer) {
        DevicePerformance::SetQualitySettings(static_cast<QualityLevel>(quality));
        QualitySettings::chosenByPlayer = true;  // the device tier's preset no longer overrides it
    } else if (PlayerPrefs::HasKey(kQualityKey) && (quality < 0 || quality > 2)) {
        Log::Warning("Settings: the stored quality {0} is not 0, 1 or 2; it is ignored", quality);
    }
}

// A default of 1 shows the ghost until the player turns it off; any value but 0 counts as shown.
bool SettingsPanel::ShowGhost() { return PlayerPrefs::GetInt(kShowGhostKey, 1) != 0; }

void SettingsPanel::Awake() { Instance = this; }

void SettingsPanel::Start() {
    // Registers before hiding, so the controller knows the panel when OpenScreen or back needs it
    // later.
    if (UiController* controller = UiController::Instance.get()) controller->AddPanel(*this);
    disableThis();
}

void SettingsPanel::enableThis() {
    if (UiController* controller = UiController::Instance.get())
        controller->SetUIState(UIState::Settings);
    // The screen always opens on the stored switches and volumes.
    set_values();
    set_sliders_value_first();
    // Passes false, as set_sliders_value_first does, because this only displays the current value;
    // the step buttons leave that argument out, since their move is a change to be stored.
    if (brightness_slider) brightness_slider->SetValue(Brightness::slider(), false);
    // Marks the level in force, not the stored preference, so a preset chosen by the device tier
    // or the command line is marked too.
    const int quality = QualitySettings::GetQualityLevel();
    for (std::size_t i = 0; i < qualityMarks.size(); ++i)
        if (qualityMarks[i]) qualityMarks[i]->SetActive(static_cast<int>(i) == quality);
    MenuPanel::enableThis();
}

void SettingsPanel::set_bool_music(bool val) {
    HUB* hub = HUB::Instance();
    // Without a progress record nothing happens: no sound change, no new pictures and no save.
    if (!hub) return;
    hub->database.ismusic = val;
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->MusicController(val);
        // Switching music on also starts the menu track; switching it off needs only the
        // controller call above.
        if (val) sound->MainMenuMusic();
    }
    // The pictures are redrawn from the record, so this must follow the assignment to it.
    set_values();
    SaveManager::SaveData("");
}

void SettingsPanel::set_bool_sound(bool val) {
    HUB* hub = HUB::Instance();
    if (!hub) return;
    hub->database.issound = val;
    // The record is updated even when no sound manager is live, so the choice is still saved.
    if (SoundManager* sound = SoundManager::Instance.get()) sound->SFXController(val);
    set_values();
    SaveManager::SaveData("");
}

void SettingsPanel::set_bool_ghost(bool val) {
    PlayerPrefs::SetInt(kShowGhostKey, val ? 1 : 0);
    // The ghost switch is a preference, so it is written out through PlayerPrefs rather than the
    // save file.
    PlayerPrefs::Save();
    set_values();
}

void SettingsPanel::ToggleMusic() {
    // Flips the recorded state rather than what the pictures show, and goes through the setter so
    // that sound, pictures and save follow.
    if (const HUB* hub = HUB::Instance()) set_bool_music(!hub->database.ismusic);
}

void SettingsPanel::ToggleSound() {
    if (const HUB* hub = HUB::Instance()) set_bool_sound(!hub->database.issound);
}

void SettingsPanel::ToggleGhost() { set_bool_ghost(!ShowGhost()); }

void SettingsPanel::StepMusic(float delta) { Step(MusicSlider.get(), delta); }

void SettingsPanel::StepSound(float delta) { Step(SFXSlider.get(), delta); }

void SettingsPanel::StepBrightness(float delta) { Step(brightness_slider.get(), delta); }

void SettingsPanel::OpenScreen(const std::string& objectName) {
    PlayButtonClickSound();
    // The settings step aside, so their keys and buttons never act under the other screen;
    // back shows them again.
    UiController* controller = UiController::Instance.get();
    // Hides the settings only if the other screen really opened; an unknown name or a missing
    // controller leaves the player here.
    if (controller && controller->OpenNamed(objectName)) disableThis();
}

void SettingsPanel::MusicChanger() {
    if (!MusicSlider) return;
    // Takes the value from the slider itself, so a drag and a step button end in the same path.
    const float v = MusicSlider->value();
    if (SoundController* controller = SoundController::Instance.get()) {
        controller->SetMusicVolume(v);
    }
    if (SoundManager* sound = SoundManager::Instance.get()) sound->MusicWithSlider(v);
    // Saves last, once both sound objects have been given the new volume.
    SaveManager::SaveData("");
}

void SettingsPanel::SoundChanger() {
    if (!SFXSlider) return;
    const float v = SFXSlider->value();
    if (SoundController* controller = SoundController::Instance.get()) {
        controller->SetSoundVolume(v);
    }
    // Both sound objects get the same volume; either may be absent without stopping the other or
    // the save.
    if (SoundManager* sound = SoundManager::Instance.get()) sound->SfxWithSlider(v);
    SaveManager::SaveData("");
}

void SettingsPanel::set_values() {
    const HUB* hub = HUB::Instance();
    // With no record the pictures stay as they were.
    if (!hub) return;
    ShowPair(music_on_off, hub->database.ismusic);
    ShowPair(sound_on_off, hub->database.issound);
    ShowPair(ghost_on_off, ShowGhost());
}

void SettingsPanel::set_sliders_value_first() {
    const HUB* hub = HUB::Instance();
    if (!hub) return;
    // Loads the recorded volume into the slider for display; with no record the slider keeps its
    // position.
    if (MusicSlider) MusicSlider->SetValue(hub->database.music_slider, false);
    if (SFXSlider) SFXSlider->SetValue(hub->database.sound_slider, false);
}

void SettingsPanel::set_brightness() {
    if (!brightness_slider) return;
    Brightness::SetSlider(brightness_slider->value());
    // Stores the value read back from Brightness, not the slider's own, so the preference matches
    // what is in force.
    PlayerPrefs::SetFloat(kBrightnessKey, Brightness::slider());
    PlayerPrefs::Save();
}

// The method shares its name with the engine's QualitySettings type. Before "::" the language
// looks up only types and namespaces, so chosenByPlayer below still belongs to the type.
void SettingsPanel::QualitySettings(int settingParameter) {
    // A number outside 0 to 2 is ignored, so the cast below only ever sees a known preset and
    // ApplyStored can accept what is stored.
    if (settingParameter < 0 || settingParameter > 2) return;
    DevicePerformance::SetQualitySettings(static_cast<QualityLevel>(settingParameter));
    // From here on ApplyStored treats the quality as chosen and does not replace it with the
    // stored one.
    QualitySettings::chosenByPlayer = true;
    PlayerPrefs::SetInt(kQualityKey, settingParameter);
    PlayerPrefs::Save();
    // Exactly the mark whose index equals the chosen number is active: choosing 1 lights the
    // second and clears the others.
    for (std::size_t i = 0; i < qualityMarks.size(); ++i)
        if (qualityMarks[i]) qualityMarks[i]->SetActive(static_cast<int>(i) == settingParameter);
}

void SettingsPanel::PlayButtonClickSound() {
    // The name is kept in the field and passed on from there, so whatever it held before is
    // overwritten on each click.
    f_mod_sound_name = "Select";
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->play_oneshot(sound->sfx, FmodEventmanager::UI, f_mod_sound_name);
    }
}

void SettingsPanel::RateUS() {
    // Read afresh on each press, so the link does not depend on the shared field having been
    // filled earlier.
    applicationIdentifier = Device::identifier();
    openUrl(storeAddress + "?id=" + LinkOpener::PercentEncode(applicationIdentifier));
}

void SettingsPanel::PrivacyPolicy() { openUrl(privacyPolicyAddress); }

void SettingsPanel::WebsiteLink() { openUrl(websiteAddress); }

void SettingsPanel::openUrl(const std::string& urlstring) { LinkOpener::Open(urlstring); }

// Binds members to the names scene data and buttons use. The strings are not checked against the
// members, so a renamed member needs its string considered separately.
void SettingsPanel::Describe(Fields<SettingsPanel>& f) {
    f.add("music_on_off", &SettingsPanel::music_on_off)
        .add("sound_on_off", &SettingsPanel::sound_on_off)
        .add("ghost_on_off", &SettingsPanel::ghost_on_off)
        .add("qualityMarks", &SettingsPanel::qualityMarks)
        .add("brightness_slider", &SettingsPanel::brightness_slider)
        .add("f_mod_sound_name", &SettingsPanel::f_mod_sound_name)
        .add("SFXSlider", &SettingsPanel::SFXSlider)
        .add("MusicSlider", &SettingsPanel::MusicSlider)
        .add("storeAddress", &SettingsPanel::storeAddress)
        .add("privacyPolicyAddress", &SettingsPanel::privacyPolicyAddress)
        .add("websiteAddress", &SettingsPanel::websiteAddress);
    // Operations differ in what they take: the setters a bool, the step buttons a float,
    // OpenScreen a name, QualitySettings a number, and the rest nothing.
    f.op("set_bool_music", &SettingsPanel::set_bool_music)
        .op("set_bool_sound", &SettingsPanel::set_bool_sound)
        .op("set_bool_ghost", &SettingsPanel::set_bool_ghost)
        .op("ToggleMusic", &SettingsPanel::ToggleMusic)
        .op("ToggleSound", &SettingsPanel::ToggleSound)
        .op("ToggleGhost", &SettingsPanel::ToggleGhost)
        .op("StepMusic", &SettingsPanel::StepMusic)
        .op("StepSound", &SettingsPanel::StepSound)
        .op("StepBrightness", &SettingsPanel::StepBrightness)
        .op("OpenScreen", &SettingsPanel::OpenScreen)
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
