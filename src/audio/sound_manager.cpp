#include "audio/sound_manager.h"

#include "core/persistent_instance.h"
#include "platform/engine/format.h"

namespace sc {

void SoundManager::Awake() { ClaimPersistentInstance(Instance, *this); }

void SoundManager::play_oneshot(const SoundEventInstance& gate, FmodEventmanager musicType,
                                const std::string& name) {
    PlayOneShot(gate.isValid(), musicType, name);
}

void SoundManager::play_oneshot(const SoundBus& gate, FmodEventmanager musicType,
                                const std::string& name) {
    PlayOneShot(gate.isValid(), musicType, name);
}

void SoundManager::PlayOneShot(bool gateValid, FmodEventmanager musicType,
                               const std::string& name) {
    if (!gateValid || IsDeviceMuted) return;
    playedOneShots.push_back(Format("event:/{0}/{1}", musicType, name));
}

void SoundManager::CreateMainMenuMusic() {
    mainMenu_Music = {MainMenuMusicPath, false};
    sfx.path = sfxBusPath;
    music.path = musicBusPath;
}

void SoundManager::StopMainMenuMusic() { mainMenu_Music = {}; }

void SoundManager::CreateGamePlayMusic() {
    gameplay = {GamePlayMusicPath, false};
    car_engine = {ChoosenCarEngineSound, false};
}

void SoundManager::CreateGamePlayAmbience(GameplayEnvironment environment) {
    ambience = {Format("{0}{1}", ambiencePath, environment), false};
}

void SoundManager::GamePlayMusic() { gameplay.playing = gameplay.isValid(); }

void SoundManager::EnvironmentAmbience() { ambience.playing = ambience.isValid(); }

void SoundManager::CarEngineSound(bool IsPlaying) {
    car_engine = IsPlaying ? SoundEventInstance{ChoosenCarEngineSound, true} : SoundEventInstance{};
}

void SoundManager::StopGamePlayMusic() {
    gameplay = {};
    car_engine = {};
}

void SoundManager::StopEnvironmentAmbience() { ambience = {}; }

void SoundManager::Describe(Fields<SoundManager>& f) {
    f.add("GamePlayMusicPath", &SoundManager::GamePlayMusicPath)
        .add("MainMenuMusicPath", &SoundManager::MainMenuMusicPath)
        .add("ambiencePath", &SoundManager::ambiencePath)
        .add("ChoosenCarEngineSound", &SoundManager::ChoosenCarEngineSound)
        .add("sfxBusPath", &SoundManager::sfxBusPath)
        .add("musicBusPath", &SoundManager::musicBusPath)
        .add("IsDeviceMuted", &SoundManager::IsDeviceMuted);
    f.op("CreateMainMenuMusic", &SoundManager::CreateMainMenuMusic)
        .op("StopMainMenuMusic", &SoundManager::StopMainMenuMusic)
        .op("CreateGamePlayMusic", &SoundManager::CreateGamePlayMusic)
        .op("GamePlayMusic", &SoundManager::GamePlayMusic)
        .op("EnvironmentAmbience", &SoundManager::EnvironmentAmbience)
        .op("StopGamePlayMusic", &SoundManager::StopGamePlayMusic)
        .op("StopEnvironmentAmbience", &SoundManager::StopEnvironmentAmbience);
}

}  // namespace sc
