#include "audio/sound_controller.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "platform/engine/log.h"
#include "save/hub.h"
#include "save/save_manager.h"

namespace sc {
namespace {

// A slider's value as a volume: 0..1; anything else (a hostile number) is refused.
bool StoreVolume(float ratio, float GameData::*slider, const char* name) {
    HUB* hub = HUB::Instance();
    if (!hub || !std::isfinite(ratio)) {
        Log::Warning("SoundController: {0} {1} not stored", name, ratio);
        return false;
    }
    hub->database.*slider = std::clamp(ratio, 0.0f, 1.0f);
    SaveManager::SaveData("");
    return true;
}

}  // namespace

void SoundController::Awake() {
    Instance = this;
    SoundManager* sound = SoundManager::Instance.get();
    if (!sound) return;
    // A level left by a way that stopped nothing (a fail, then home) must not go on playing its
    // music, engine and ambience under the menu.
    if (sound->IsGameplayValid() || sound->ambience.isValid() || sound->car_engine.isValid()) {
        sound->StopGamePlayMusic();
        sound->StopEnvironmentAmbience();
    }
    sound->CreateMainMenuMusic();
}

void SoundController::Start() {
    SoundManager* sound = SoundManager::Instance.get();
    if (!sound) return;
    if (!introPlayed) {
        introPlayed = true;
        sound->play_oneshot(sound->sfx, FmodEventmanager::UI, "Splash_Intro");
    }
    sound->MainMenuMusic();
}

void SoundController::SetMusicVolume(float volumeRatio) {
    StoreVolume(volumeRatio, &GameData::music_slider, "music volume");
}

void SoundController::SetSoundVolume(float volumeRatio) {
    StoreVolume(volumeRatio, &GameData::sound_slider, "sound volume");
}

void SoundController::Describe(Fields<SoundController>& f) {
    f.op("SetMusicVolume", &SoundController::SetMusicVolume)
        .op("SetSoundVolume", &SoundController::SetSoundVolume);
}

}  // namespace sc
