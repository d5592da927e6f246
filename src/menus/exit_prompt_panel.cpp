/*
 * Handles the two answers to the exit question. No swaps the large banner for the small one and
 * gives control back to the UI controller; Yes saves the record, then the preferences, and only
 * then asks the application to quit.
 */
#include "menus/exit_prompt_panel.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "menus/ui_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render_settings.h"
#include "save/save_manager.h"

namespace sc {

void ExitPromptPanel::Awake() {
    if (UiController* controller = UiController::Instance.get()) controller->AddPanel(*this);
    disableThis();
}

// Instance is set on enabling, not in Awake, so it names the prompt enabled last.
void ExitPromptPanel::OnEnable() { Instance = this; }

void ExitPromptPanel::ExitNo() {
    f_mod_sound_name = "Play_Button";
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->play_oneshot(sound->sfx, FmodEventmanager::UI, f_mod_sound_name);
    }
    if (Ads_Manager* ads = Ads_Manager::Instance.get()) {
        ads->ShowSmallAdmobBanner();
        ads->HideLargeAdmobBanner();
    }
    // The stack's base again: the prompt below the main menu, which shows.
    if (UiController* controller = UiController::Instance.get())
        controller->DeclineExit(*this);
    else
        disableThis();
}

void ExitPromptPanel::ExitYes() {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->play_oneshot(sound->sfx, FmodEventmanager::UI, "Back");
    }
    SaveManager::SaveData("");
    // A failed write of the preferences is logged and the game quits all the same.
    if (!PlayerPrefs::Save()) Log::Warning("Preferences not saved at exit");
    Log::Info("Exit: progress saved, quitting");
    Application::Quit();
}

void ExitPromptPanel::HandleExitEnable() {
    const Ads_Manager* ads = Ads_Manager::Instance.get();
    // The frame needs both an ads manager and adverts that haven't been removed; with no manager
    // it is hidden.
    if (AdFrame) AdFrame->SetActive(ads && !ads->CheckAdsRemovalStatus());
}

void ExitPromptPanel::Describe(Fields<ExitPromptPanel>& f) {
    f.add("AdFrame", &ExitPromptPanel::AdFrame)
        .add("f_mod_sound_name", &ExitPromptPanel::f_mod_sound_name);
    f.op("ExitNo", &ExitPromptPanel::ExitNo)
        .op("ExitYes", &ExitPromptPanel::ExitYes)
        .op("HandleExitEnable", &ExitPromptPanel::HandleExitEnable);
}

}  // namespace sc
