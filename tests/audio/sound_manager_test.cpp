/*
 * Drives the sound manager through levels, menus, mute rules and fades, and checks both its state
 * and the sound it produces. The fixture loads the long-lived managers over an audio system whose
 * output goes into a buffer, and Run moves the game and the audio forward together. Tests first
 * run 0.1 s so that the manager starts, then call it as the game would, and run on long enough for
 * fades to end. Results are read from the event instances, the list of one-shots, the count of
 * live sounds or the loudness of a stretch of the buffer.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/component_types.h"
#include "audio/on_trigger_play_sound_once.h"
#include "audio/sound_controller.h"
#include "audio/sound_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/device/media_volume.h"
#include "platform/audio/audio_test_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/temp_dir.h"
#include "platform/engine/template.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "save/hub.h"

namespace sc::test {
namespace {

// The long-lived managers (the progress record and the sound manager) over an audio system
// whose mix the test can measure.
class SoundManagerTest : public ::testing::Test {
protected:
    // The order matters: the folders, the audio output and the component types have to be in place
    // before the template is instantiated, since that brings the managers to life.
    SoundManagerTest() {
        DataFolder::SetOverride(data_.path());
        Resources::SetRoot(STUNTCAR_ASSETS);
        AudioSystem::Install(std::make_unique<CapturedOutput>(mixed));
        MediaVolume::Set(15, 15);
        RegisterComponentTypes();
        PhysicsWorld::Current();
        Instantiate(*Template::Load("core/long_lived"));
    }
    ~SoundManagerTest() override {
        // Runs before the members are destroyed, so the audio system is gone before the buffer it
        // writes to. The media volume and data folder are shared by the whole process and are put
        // back for the next test.
        AudioSystem::Shutdown();
        MediaVolume::Set(15, 15);
        DataFolder::SetOverride({});
    }

    SoundManager& sound() { return *SoundManager::Instance; }
    GameData& record() { return HUB::Instance()->database; }
    AudioSystem& audio() { return AudioSystem::Current(); }
    // Frames of game and sound, 1/60 s each.
    void Run(double seconds) {
        // Rounded, because a product such as 1.1 * 60 need not come out as exactly 66 and cutting
        // it off could lose a frame.
        for (int frames = static_cast<int>(std::lround(seconds * 60)); frames > 0; --frames) {
            engine.Frame(1.0 / 60);
            // The audio gets its own 1/60 s whatever the time scale is, which is why it moves on
            // while the game is paused.
            audio().Update(1.0 / 60);
        }
    }
    // Enters a level the way the game manager does: music, engine and ambience made and started.
    void EnterLevel(GameplayEnvironment environment = GameplayEnvironment::Desert) {
        // The instances are created first and started after. Calling this again without stopping
        // anything is allowed and replaces them.
        sound().CreateGamePlayMusic();
        sound().CreateGamePlayAmbience(environment);
        sound().GamePlayMusic();
        sound().EnvironmentAmbience();
        sound().CarEngineSound();
    }
    // Counts the effects that were really let through: one refused by a mute or after a level's
    // end is not in the list.
    size_t Played(const std::string& path) const {
        const auto& played = SoundManager::Instance->playedOneShots;
        return static_cast<size_t>(std::count(played.begin(), played.end(), path));
    }

    Log::Capture quiet_;
    TempDir data_;
    std::vector<float> mixed;
    Engine engine;
};

TEST(MediaVolumeRule, EffectsAreMutedBelowAFifthOfTheRange) {
    struct Case {
        int current, maximum;
        bool muted;
    };
    // The limit itself is not muted: 20 of 100 and 3 of 15 are exactly a fifth, while 2 of 15 is
    // about 13 percent. A maximum of 0 counts as not muted.
    for (const Case& c : {Case{19, 100, true}, Case{20, 100, false}, Case{3, 15, false},
                          Case{2, 15, true}, Case{0, 15, true}, Case{0, 0, false}})
        EXPECT_EQ(SoundManager::MediaVolumeMutes(c.current, c.maximum), c.muted)
            << c.current << " of " << c.maximum;
}

TEST_F(SoundManagerTest, LowMediaVolumeSilencesEffectsWithinASecondWhileMusicPlaysOn) {
    Run(0.1);
    EnterLevel();
    MediaVolume::Set(19, 100);
    // Slightly more than a second, so that at least one of the manager's checks falls inside it.
    Run(1.1);
    EXPECT_TRUE(sound().IsDeviceMuted) << "the check runs once a second";
    // One effect goes through the level's music instance and one through the effects bus; the mute
    // has to stop both.
    sound().play_oneshot(sound().gameplay, FmodEventmanager::Gameplay, "Coins");
    sound().play_oneshot(sound().sfx, FmodEventmanager::UI, "Select");
    EXPECT_EQ(sound().playedOneShots.size(), 0u);
    EXPECT_TRUE(sound().gameplay.isPlaying() && sound().ambience.isPlaying());

    MediaVolume::Set(20, 100);
    Run(1.1);
    EXPECT_FALSE(sound().IsDeviceMuted);
    sound().play_oneshot(sound().gameplay, FmodEventmanager::Gameplay, "Coins");
    EXPECT_EQ(Played("event:/Gameplay/Coins"), 1u);

    Time::SetTimeScale(0);
    MediaVolume::Set(0, 100);
    Run(1.1);
    // The time scale is global, so it is set back as soon as the paused stretch is over.
    Time::SetTimeScale(1);
    EXPECT_TRUE(sound().IsDeviceMuted) << "checked while the game is paused too";
}

TEST_F(SoundManagerTest, AfterALevelFailGameplayEffectsAreSilentAndMenuEffectsPlay) {
    Run(0.1);
    EnterLevel();
    sound().play_oneshot(sound().gameplay, FmodEventmanager::Gameplay, "Coins");
    sound().GamePlayMusicInstance(false);
    sound().CarEngineSound(false);
    sound().AmbienceInstance(false, GameplayEnvironment::Desert);
    // True at once, before any frame has run: the level counts as over while its sounds are still
    // fading.
    EXPECT_FALSE(sound().IsGameplayValid());
    // Refused because the level is over. The next effect goes through the effects bus and still
    // plays, so the list holds Coins and Stage_Failed but not CheckPoint.
    sound().play_oneshot(sound().gameplay, FmodEventmanager::Gameplay, "CheckPoint");
    sound().play_oneshot(sound().sfx, FmodEventmanager::UI, "Stage_Failed");
    EXPECT_EQ(sound().playedOneShots,
              (std::vector<std::string>{"event:/Gameplay/Coins", "event:/UI/Stage_Failed"}));
    Run(2);
    EXPECT_EQ(audio().liveCount(), 0u) << "the level sounds faded out and were released, and the "
                                          "jingle ended";
}

TEST_F(SoundManagerTest, MusicSwitchMutesAndStopsMusicThenStartsTheMenuTuneAgain) {
    Run(0.1);
    sound().CreateMainMenuMusic();
    sound().MainMenuMusic();
    Run(0.5);
    // Times are counted from the start of the buffer. 0.1 s and 0.5 s have run, so this covers the
    // last 0.4 s.
    EXPECT_GT(Rms(mixed, 0.2, 0.6), 0.01);
    sound().MusicController(false);
    Run(1.5);
    EXPECT_TRUE(sound().music.isMuted());
    EXPECT_FALSE(sound().mainMenu_Music.isPlaying());
    // The buffer is now 2.1 s long. The window starts 1.1 s after the switch, leaving the fade out
    // of the measurement.
    EXPECT_LT(Rms(mixed, 1.7, 2.1), 1e-4);
    sound().MusicController(true);
    // The switch stopped the tune and did not just mute it, so it is asked for again once music is
    // on.
    sound().MainMenuMusic();
    Run(0.5);
    EXPECT_FALSE(sound().music.isMuted());
    EXPECT_TRUE(sound().mainMenu_Music.isPlaying());
    // From 2.3 s, a little after the restart at 2.1 s, to the end of the buffer.
    EXPECT_GT(Rms(mixed, 2.3, 2.6), 0.01);
}

TEST_F(SoundManagerTest, SwitchingEffectsOnAlsoStopsEveryEffect) {
    Run(0.1);
    EnterLevel();
    // Passing true is what stops the effects here, although it also stands for effects being on.
    sound().SFXController(true);
    Run(1.2);
    EXPECT_FALSE(sound().car_engine.isPlaying()) << "the engine is an effect";
    EXPECT_FALSE(sound().ambience.isPlaying());
    EXPECT_TRUE(sound().gameplay.isPlaying()) << "music is not";
}

TEST_F(SoundManagerTest, ReenteringALevelLeavesOneCopyOfEachSound) {
    Run(0.1);
    EnterLevel();
    // A copy of the handle, kept to see what becomes of the first instance once the manager holds
    // a new one.
    const EventInstance firstMusic = sound().gameplay;
    Run(0.5);
    EnterLevel();  // the next level reloads the scene without stopping anything first
    EXPECT_FALSE(firstMusic.isValid()) << "the replaced instance is released";
    Run(1.5);
    EXPECT_EQ(audio().liveCount(), 3u) << "music, ambience and engine, once each";
    const EventInstance music = sound().gameplay;
    sound().GamePlayMusic();  // asked again while playing: no restart
    EXPECT_EQ(sound().gameplay, music);
    // One start for each of the two entries; the extra request above added none. The path has to
    // be spelled as the event is.
    EXPECT_EQ(std::count_if(audio().played().begin(), audio().played().end(),
                            [](const SoundRecord& r) { return r.path == "event:/Music/Gamplay_Music"; }),
              2);
}

TEST_F(SoundManagerTest, FadesEndWhileTheGameIsPaused) {
    Run(0.1);
    EnterLevel();
    Time::SetTimeScale(0);
    // The engine gets no stop call of its own here, yet the count of 0 below covers it as well.
    sound().StopGamePlayMusic();
    sound().StopEnvironmentAmbience();
    Run(1.5);
    Time::SetTimeScale(1);
    EXPECT_EQ(audio().liveCount(), 0u);
}

TEST_F(SoundManagerTest, SavedSettingsReachTheBusesWithoutTheMenu) {
    // Written before the first frame, because the manager applies the saved settings when it
    // starts.
    record().ismusic = false;
    record().issound = true;
    record().sound_slider = 0.3f;
    record().music_slider = 0.6f;
    Run(0.1);  // the manager starts; no sound controller ever looked the buses up
    ASSERT_TRUE(sound().sfx.isValid() && sound().music.isValid());
    EXPECT_TRUE(sound().music.isMuted());
    EXPECT_FALSE(sound().sfx.isMuted());
    EXPECT_FLOAT_EQ(sound().sfx.volume(), 0.3f);
    // The slider's value is applied even though the bus is muted.
    EXPECT_FLOAT_EQ(sound().music.volume(), 0.6f);
}

TEST_F(SoundManagerTest, EachCarGetsItsOwnEngineAndTheSavedCarWithoutTheGarage) {
    // The file's version is the car's index plus 2, from v2 for car 0 to v5 for car 3. An index
    // past the last car gives an empty path.
    EXPECT_EQ(sound().EngineSoundOfCar(0), "event:/Gameplay/Car_Engine_v2");
    EXPECT_EQ(sound().EngineSoundOfCar(3), "event:/Gameplay/Car_Engine_v5");
    EXPECT_EQ(sound().EngineSoundOfCar(4), "");
    record().currentlySelectedCarIndex = 2;
    Run(0.1);
    sound().CreateGamePlayMusic();
    EXPECT_EQ(sound().car_engine.path(), "event:/Gameplay/Car_Engine_v4");
    // A sound that was set explicitly wins over the saved car: car 2 is still saved, but car 1's
    // engine is created.
    sound().SetCarEngineSound(sound().EngineSoundOfCar(1));
    sound().CreateGamePlayMusic();
    EXPECT_EQ(sound().car_engine.path(), "event:/Gameplay/Car_Engine_v3");
}

TEST_F(SoundManagerTest, AmbienceOfNoEnvironmentIsASilentPath) {
    Run(0.1);
    sound().CreateGamePlayAmbience(GameplayEnvironment::None);
    EXPECT_EQ(sound().ambience.path(), "event:/Ambience/None");
    sound().EnvironmentAmbience();
    Run(0.3);
    // Exactly 0, not merely quiet: nothing at all may reach the mix.
    EXPECT_EQ(Rms(mixed, 0.1, 0.4), 0);
}

TEST_F(SoundManagerTest, TriggerSoundPlaysOnEveryEntryOfThePlayer) {
    Run(0.1);
    // Gameplay effects are refused without a valid level instance, so one is created first.
    sound().CreateGamePlayMusic();
    auto& trigger = GameObject::Create("Jump").AddComponent<OnTriggerPlaySoundOnce>();
    trigger.soundName = "Jump_Track";
    GameObject& car = GameObject::Create("Car");
    BoxCollider& carCollider = car.AddComponent<BoxCollider>();
    GameObject& rock = GameObject::Create("Rock");
    BoxCollider& rockCollider = rock.AddComponent<BoxCollider>();
    car.SetTag("Player");
    // The handler is called directly, with no physics step. The rock has no Player tag and is
    // ignored, so three entries give two sounds, whatever the component's name suggests.
    trigger.OnTriggerEnter(carCollider);
    trigger.OnTriggerEnter(rockCollider);
    trigger.OnTriggerEnter(carCollider);
    EXPECT_EQ(Played("event:/Gameplay/Jump_Track"), 2u);
}

TEST_F(SoundManagerTest, EnteringTheMenuEndsWhatTheLevelLeftPlaying) {
    Run(0.1);
    EnterLevel();
    // Nothing stops the level's sounds by hand; adding the menu's controller has to be enough.
    GameObject::Create("SoundController").AddComponent<SoundController>();
    Run(2);
    EXPECT_FALSE(sound().IsGameplayValid());
    EXPECT_FALSE(sound().ambience.isValid() || sound().car_engine.isValid());
    EXPECT_TRUE(sound().mainMenu_Music.isPlaying());
    EXPECT_EQ(audio().liveCount(), 1u) << "the menu tune alone";
}

TEST_F(SoundManagerTest, MenuControllerPlaysTheIntroOncePerRunAndStoresSliders) {
    // The flag is static and outlives a single test, so an earlier one in the same process may
    // have set it.
    SoundController::introPlayed = false;
    for (int visit = 0; visit < 2; ++visit) {
        GameObject& menu = GameObject::Create("SoundController");
        menu.AddComponent<SoundController>();
        Run(0.1);
        EXPECT_TRUE(sound().mainMenu_Music.isPlaying());
        Destroy(menu);
        // Lets the removal take effect before the next visit creates a new controller, which must
        // find the flag already set.
        Run(0.1);
    }
    EXPECT_EQ(Played("event:/UI/Splash_Intro"), 1u);

    SoundController& controller = GameObject::Create("Sliders").AddComponent<SoundController>();
    controller.SetMusicVolume(0.25f);
    controller.SetSoundVolume(2.0f);
    // Comes after the 2.0 that was clamped to 1.0, so the 1.0 expected below also shows that NaN
    // left the stored value alone.
    controller.SetSoundVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(record().music_slider, 0.25f);
    EXPECT_FLOAT_EQ(record().sound_slider, 1.0f) << "clamped; the hostile NaN was refused";
    // No frame has run since the sliders moved, so the file must have been written by the setters
    // themselves.
    const auto saved = nlohmann::json::parse(ReadAllText(DataFolder::File("GameData.json")).value_or(""),
                                             nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_FLOAT_EQ(saved["music_slider"].get<float>(), 0.25f) << "saved at once";
}

}  // namespace
}  // namespace sc::test
