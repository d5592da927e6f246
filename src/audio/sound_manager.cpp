/*
 * Keeps each long-running sound in a handle slot with a fixed cycle: a Create call fills it, a
 * plain start call plays it unless it is already playing, and a stop call stops, releases and
 * clears it. The Create call has to come before the plain start call. Short effects go another
 * way: a gate handle is checked, an event path is built, and the device-mute flag, which Update
 * refreshes on a timer, is tested before the audio system plays it.
 */
#include "audio/sound_manager.h"

#include <cmath>

#include "core/persistent_instance.h"
#include "platform/audio/audio_system.h"
#include "platform/device/media_volume.h"
#include "platform/engine/format.h"
#include "save/hub.h"

namespace sc {
namespace {

// Effects are silent below this share of the media stream's range.
constexpr double kMutedBelow = 0.2;
constexpr double kVolumeCheckSeconds = 1;

}  // namespace

void SoundManager::Awake() { ClaimPersistentInstance(Instance, *this); }

void SoundManager::Start() {
    // The buses exist as soon as the banks are read; whoever created this manager first, the
    // saved settings reach them.
    LookUpBuses();
    if (const GameData* settings = Settings()) {
        SFXController(settings->issound);
        MusicController(settings->ismusic);
        music.setVolume(settings->music_slider);
        SetFmodVolumes();
        sfx.setVolume(settings->sound_slider);
        SetFmodVolumes();
    }
    // Checked here at once, so that IsDeviceMuted does not keep its default of false until the
    // first timed check a second later.
    CheckDeviceVolume();
    nextVolumeCheck_ = Time::unscaledTime() + kVolumeCheckSeconds;
}

void SoundManager::Update() {
    // On unscaled time: the pause panel's buttons sound while the game stands still.
    if (Time::unscaledTime() < nextVolumeCheck_) return;
    // Advances from the due time, not the current time, so late frames cause no drift: due at 10
    // and run at 10.02, the next check is due at 11. After a stall until 13.5, successive frames
    // check once each until the due time reaches 14.
    nextVolumeCheck_ += kVolumeCheckSeconds;
    CheckDeviceVolume();
}

const GameData* SoundManager::Settings() const {
    const HUB* hub = HUB::Instance();
    return hub ? &hub->database : nullptr;
}

void SoundManager::LookUpBuses() {
    AudioSystem& audio = AudioSystem::Current();
    if (!sfx.isValid()) sfx = audio.GetBus(sfxBusPath);
    if (!music.isValid()) music = audio.GetBus(musicBusPath);
}

void SoundManager::play_oneshot(const EventInstance& gate, FmodEventmanager musicType,
                                const std::string& name) {
    PlayOneShot(gate.isValid(), musicType, name);
}

void SoundManager::play_oneshot(const Bus& gate, FmodEventmanager musicType,
                                const std::string& name) {
    PlayOneShot(gate.isValid(), musicType, name);
}

// The gate is tested before any path is built. Category UI with the name "Splash_Intro" gives
// "event:/UI/Splash_Intro".
void SoundManager::PlayOneShot(bool gateValid, FmodEventmanager musicType,
                               const std::string& name) {
    if (!gateValid) return;
    PlayOneShotAtPath(Format("event:/{0}/{1}", musicType, name));
}

// The mute test sits here so that gated effects and direct calls by path both obey it; a muted
// effect is not added to playedOneShots either.
void SoundManager::PlayOneShotAtPath(const std::string& path) {
    if (IsDeviceMuted) return;
    AudioSystem::Current().PlayOneShot(path);
    playedOneShots.push_back(path);
}

void SoundManager::StopAndRelease(EventInstance& slot, bool fadeOut) {
    slot.stop(fadeOut);
    slot.release();
    // Overwrites the released handle, so that later validity checks and gates do not consult an
    // instance that is gone.
    slot = EventInstance();
}

void SoundManager::Renew(EventInstance& slot, const std::string& path) {
    if (slot.isValid()) StopAndRelease(slot, true);
    slot = AudioSystem::Current().CreateInstance(path);
}

void SoundManager::CreateMainMenuMusic() {
    Renew(mainMenu_Music, MainMenuMusicPath);
    sfx = AudioSystem::Current().GetBus(sfxBusPath);
    music = AudioSystem::Current().GetBus(musicBusPath);
}

void SoundManager::MainMenuMusic() {
    // Starting again would jump the tune back to its first bar.
    if (!mainMenu_Music.isPlaying()) mainMenu_Music.start();
}

// Also ends whatever else runs on the two buses. The menu instance is released, so
// CreateMainMenuMusic must run before MainMenuMusic can start it again.
void SoundManager::StopMainMenuMusic() {
    StopAndRelease(mainMenu_Music, true);
    sfx.stopAllEvents(true);
    music.stopAllEvents(true);
}

void SoundManager::CreateGamePlayMusic() {
    // A level entered without the garage (a first start, a level named on the command line)
    // drives the saved car, so it gets that car's engine.
    const GameData* settings = Settings();
    // A path already chosen wins over the saved index; with none chosen, index 2 gives
    // RedTruckSoundPath. A path found this way is kept, so later levels reuse it until
    // SetCarEngineSound replaces it.
    if (ChoosenCarEngineSound.empty() && settings)
        ChoosenCarEngineSound = EngineSoundOfCar(settings->currentlySelectedCarIndex);
    Renew(gameplay, GamePlayMusicPath);
    Renew(car_engine, ChoosenCarEngineSound);
}

std::string SoundManager::AmbiencePathOf(GameplayEnvironment environment) const {
    return Format("{0}{1}", ambiencePath, environment);
}

void SoundManager::CreateGamePlayAmbience(GameplayEnvironment environment) {
    Renew(ambience, AmbiencePathOf(environment));
}

void SoundManager::GamePlayMusic() {
    if (!gameplay.isPlaying()) gameplay.start();
}

void SoundManager::EnvironmentAmbience() {
    if (!ambience.isPlaying()) ambience.start();
}

void SoundManager::CarEngineSound() {
    if (!car_engine.isPlaying()) car_engine.start();
}

// Unlike GamePlayMusic, passing true makes a new instance, so a track that is playing fades out
// and begins again from the start.
void SoundManager::GamePlayMusicInstance(bool isPlaying) {
    if (!isPlaying) return StopAndRelease(gameplay, true);
    Renew(gameplay, GamePlayMusicPath);
    gameplay.start();
}

void SoundManager::CarEngineSound(bool IsPlaying) {
    if (!IsPlaying) return StopAndRelease(car_engine, true);
    Renew(car_engine, ChoosenCarEngineSound);
    car_engine.start();
}

void SoundManager::AmbienceInstance(bool isPlaying, GameplayEnvironment environment) {
    if (!isPlaying) return StopAndRelease(ambience, true);
    Renew(ambience, AmbiencePathOf(environment));
    ambience.start();
}

// The gameplay handle is also the gate of Gameplay one-shots, so clearing it affects those effects
// too until a new instance is created. The ambience is left to StopEnvironmentAmbience.
void SoundManager::StopGamePlayMusic() {
    StopAndRelease(gameplay, true);
    StopAndRelease(car_engine, true);
    sfx.stopAllEvents(true);
}

void SoundManager::StopEnvironmentAmbience() { StopAndRelease(ambience, false); }

// The flag means on, so the mute is its inverse. Effects on the bus are stopped in both cases,
// whereas MusicController stops its bus only when turning the music off.
void SoundManager::SFXController(bool isSound) {
    sfx.setMute(!isSound);
    sfx.stopAllEvents(true);
}

void SoundManager::MusicController(bool isMusic) {
    music.setMute(!isMusic);
    if (!isMusic) music.stopAllEvents(true);
}

void SoundManager::MusicWithSlider(float volume) {
    music.setVolume(volume);
    SetFmodVolumes();
}

void SoundManager::SfxWithSlider(float volume) {
    sfx.setVolume(volume);
    SetFmodVolumes();
}

// Takes its values from the saved record, not from a caller; without a record the volumes stay as
// they are.
void SoundManager::SetFmodVolumes() {
    const GameData* settings = Settings();
    if (!settings) return;
    mainMenu_Music.setVolume(settings->music_slider);
    sfx.setVolume(settings->sound_slider);
}

void SoundManager::SetCarEngineSound(const std::string& soundPath) { ChoosenCarEngineSound = soundPath; }

std::string SoundManager::EngineSoundOfCar(int carIndex) const {
    switch (carIndex) {
        case 0: return FirstcarEnginePAth;
        case 1: return MonsterTruckSoundPath;
        case 2: return RedTruckSoundPath;
        case 3: return schoolBusSoundPath;
        default: return {};
    }
}

bool SoundManager::MediaVolumeMutes(int current, int maximum) {
    // No steps at all is a stream the phone cannot turn down, not a silent one.
    if (maximum <= 0) return false;
    // The comparison is strict and done in floating point, since integer division would give 0 for
    // every step below the maximum: 2 of 15 is about 0.13 and mutes, 3 of 15 is 0.2 and does not.
    return static_cast<double>(current) / static_cast<double>(maximum) < kMutedBelow;
}

void SoundManager::CheckDeviceVolume() {
    IsDeviceMuted = MediaVolumeMutes(MediaVolume::current(), MediaVolume::maximum());
}

void SoundManager::Describe(Fields<SoundManager>& f) {
    f.add("GamePlayMusicPath", &SoundManager::GamePlayMusicPath)
        .add("MainMenuMusicPath", &SoundManager::MainMenuMusicPath)
        .add("ambiencePath", &SoundManager::ambiencePath)
        .add("FirstcarEnginePAth", &SoundManager::FirstcarEnginePAth)
        .add("MonsterTruckSoundPath", &SoundManager::MonsterTruckSoundPath)
        .add("RedTruckSoundPath", &SoundManager::RedTruckSoundPath)
        .add("schoolBusSoundPath", &SoundManager::schoolBusSoundPath)
        .add("ChoosenCarEngineSound", &SoundManager::ChoosenCarEngineSound)
        .add("sfxBusPath", &SoundManager::sfxBusPath)
        .add("musicBusPath", &SoundManager::musicBusPath)
        .add("IsDeviceMuted", &SoundManager::IsDeviceMuted);
    // CarEngineSound has two overloads, so the cast selects the one without a parameter.
    f.op("CreateMainMenuMusic", &SoundManager::CreateMainMenuMusic)
        .op("MainMenuMusic", &SoundManager::MainMenuMusic)
        .op("StopMainMenuMusic", &SoundManager::StopMainMenuMusic)
        .op("CreateGamePlayMusic", &SoundManager::CreateGamePlayMusic)
        .op("GamePlayMusic", &SoundManager::GamePlayMusic)
        .op("EnvironmentAmbience", &SoundManager::EnvironmentAmbience)
        .op("CarEngineSound", static_cast<void (SoundManager::*)()>(&SoundManager::CarEngineSound))
        .op("StopGamePlayMusic", &SoundManager::StopGamePlayMusic)
        .op("StopEnvironmentAmbience", &SoundManager::StopEnvironmentAmbience)
        .op("SetFmodVolumes", &SoundManager::SetFmodVolumes)
        .op("CheckDeviceVolume", &SoundManager::CheckDeviceVolume);
}

}  // namespace sc
