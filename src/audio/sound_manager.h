#pragma once
// The one owner of the game's long-running sounds (menu music, gameplay music, the car's engine,
// the environment's ambience), of the two bus handles, and of the one-shot operation through
// which every other component plays a short effect. Created once at start-up and kept across
// scene loads. Effects stay silent while the phone's media volume is below a fifth of its range.

#include <string>
#include <vector>

#include "audio/fmod_event_manager.h"
#include "core/base_component.h"
#include "platform/audio/audio_handles.h"
#include "save/gameplay_environment.h"

namespace sc {

struct GameData;

class SoundManager final : public BaseComponent {
public:
    static inline Ref<SoundManager> Instance;

    EventInstance gameplay;        ///< gameplay music; gate of Gameplay one-shots
    EventInstance car_engine;      ///< engine sound of the selected car, parameter "Speed"
    EventInstance mainMenu_Music;  ///< main-menu music
    EventInstance ambience;        ///< ambience of the current environment
    Bus sfx;                       ///< effects bus; gate of UI one-shots
    Bus music;                     ///< music bus
    std::string GamePlayMusicPath = "event:/Music/Gamplay_Music";
    std::string MainMenuMusicPath = "event:/Music/Main_Menu";
    std::string ambiencePath = "event:/Ambience/";
    std::string FirstcarEnginePAth = "event:/Gameplay/Car_Engine_v2";     ///< car 0
    std::string MonsterTruckSoundPath = "event:/Gameplay/Car_Engine_v3";  ///< car 1
    std::string RedTruckSoundPath = "event:/Gameplay/Car_Engine_v4";      ///< car 2
    std::string schoolBusSoundPath = "event:/Gameplay/Car_Engine_v5";     ///< car 3
    std::string ChoosenCarEngineSound;  ///< engine event of the selected car (the garage sets it)
    std::string sfxBusPath = "bus:/SFX";
    std::string musicBusPath = "bus:/Music";
    bool IsDeviceMuted = false;  ///< the phone's media volume is too low for effects

    std::vector<std::string> playedOneShots;  ///< event paths of the one-shots played, in order

    void Awake() override;
    /// Applies the saved mutes and volumes (looking the buses up first if nobody has).
    void Start() override;
    /// The media-volume check, once a second of unscaled time, paused or not.
    void Update() override;

    /// Plays "event:/" + category + "/" + name when the gate is valid and the device not muted.
    void play_oneshot(const EventInstance& gate, FmodEventmanager musicType,
                      const std::string& name);
    void play_oneshot(const Bus& gate, FmodEventmanager musicType, const std::string& name);
    /// Plays the one-shot at an event path ("event:/Gameplay/Skids") unless the device is muted.
    void PlayOneShotAtPath(const std::string& path);

    void CreateMainMenuMusic();
    void MainMenuMusic();
    void StopMainMenuMusic();
    bool IsMainMenuValid() const { return mainMenu_Music.isValid(); }
    bool IsGameplayValid() const { return gameplay.isValid(); }
    /// New gameplay music and engine instances; nothing starts.
    void CreateGamePlayMusic();
    /// New ambience instance of the environment; not started.
    void CreateGamePlayAmbience(GameplayEnvironment environment);
    void GamePlayMusic();
    void EnvironmentAmbience();
    void CarEngineSound();
    void GamePlayMusicInstance(bool isPlaying);
    void CarEngineSound(bool IsPlaying);
    void AmbienceInstance(bool isPlaying, GameplayEnvironment environment);
    void StopGamePlayMusic();
    void StopEnvironmentAmbience();
    void SFXController(bool isSound);
    void MusicController(bool isMusic);
    void MusicWithSlider(float volume);
    void SfxWithSlider(float volume);
    void SetFmodVolumes();
    void SetCarEngineSound(const std::string& soundPath);
    /// The engine event of a garage car index; empty for an index with no car.
    std::string EngineSoundOfCar(int carIndex) const;
    /// IsDeviceMuted := the media volume is below a fifth of its range.
    void CheckDeviceVolume();

    const EventInstance& GetGameplayEventInstance() const { return gameplay; }
    const EventInstance& GetCarEngineEventInstance() const { return car_engine; }
    const EventInstance& GetMainMenuEventInstance() const { return mainMenu_Music; }
    const EventInstance& GetAmbienceEventInstance() const { return ambience; }
    const Bus& GetSFXEventBus() const { return sfx; }
    const Bus& GetMusicEventBus() const { return music; }

    /// True when the media volume, as a share of its maximum, is too low for effects.
    static bool MediaVolumeMutes(int current, int maximum);

    static void Describe(Fields<SoundManager>& f);

private:
    void PlayOneShot(bool gateValid, FmodEventmanager musicType, const std::string& name);
    void LookUpBuses();
    /// Replaces slot with a new instance of path; the one it held stops and is released first,
    /// so a scene that is entered again never leaves a second copy playing.
    void Renew(EventInstance& slot, const std::string& path);
    static void StopAndRelease(EventInstance& slot, bool fadeOut);
    std::string AmbiencePathOf(GameplayEnvironment environment) const;
    const GameData* Settings() const;

    double nextVolumeCheck_ = 0;  ///< unscaled seconds of the next media-volume check
};

}  // namespace sc
