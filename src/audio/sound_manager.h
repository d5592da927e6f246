#pragma once
// The one owner of the game's long-running sounds and the way every other component plays a
// short effect. Created once at start-up and kept across scene loads. Until the audio middleware
// is wired in, sounds are handles that remember their path and state, and every one-shot played
// is listed in playedOneShots.

#include <string>
#include <vector>

#include "audio/fmod_event_manager.h"
#include "audio/sound_event_instance.h"
#include "core/base_component.h"
#include "save/gameplay_environment.h"

namespace sc {

class SoundManager final : public BaseComponent {
public:
    static inline Ref<SoundManager> Instance;

    SoundEventInstance gameplay;        ///< gameplay music; gate of Gameplay one-shots
    SoundEventInstance car_engine;      ///< engine sound of the selected car
    SoundEventInstance mainMenu_Music;  ///< main-menu music
    SoundEventInstance ambience;        ///< ambience of the current environment
    SoundBus sfx;                       ///< effects bus; gate of UI one-shots
    SoundBus music;                     ///< music bus
    std::string GamePlayMusicPath = "event:/Music/Gamplay_Music";
    std::string MainMenuMusicPath = "event:/Music/Main_Menu";
    std::string ambiencePath = "event:/Ambience/";
    std::string ChoosenCarEngineSound;  ///< engine event of the selected car
    std::string sfxBusPath = "bus:/SFX";
    std::string musicBusPath = "bus:/Music";
    bool IsDeviceMuted = false;  ///< the phone's media volume is too low for effects

    std::vector<std::string> playedOneShots;  ///< event paths of the one-shots played, in order

    void Awake() override;

    /// Plays "event:/" + category + "/" + name when the gate is valid and the device not muted.
    void play_oneshot(const SoundEventInstance& gate, FmodEventmanager musicType,
                      const std::string& name);
    void play_oneshot(const SoundBus& gate, FmodEventmanager musicType, const std::string& name);

    void CreateMainMenuMusic();
    void StopMainMenuMusic();
    bool IsMainMenuValid() const { return mainMenu_Music.isValid(); }
    bool IsGameplayValid() const { return gameplay.isValid(); }
    /// New gameplay music and engine instances; nothing starts.
    void CreateGamePlayMusic();
    /// New ambience instance of the environment; not started.
    void CreateGamePlayAmbience(GameplayEnvironment environment);
    void GamePlayMusic();
    void EnvironmentAmbience();
    /// true: a new engine instance of the selected car, started; false: the engine stopped and
    /// released.
    void CarEngineSound(bool IsPlaying);
    /// Stops and releases the gameplay music and the engine.
    void StopGamePlayMusic();
    /// Stops and releases the ambience.
    void StopEnvironmentAmbience();

    static void Describe(Fields<SoundManager>& f);

private:
    void PlayOneShot(bool gateValid, FmodEventmanager musicType, const std::string& name);
};

}  // namespace sc
