/*
 * Plays events from a small JSON bank and judges them by the samples that come out: level by RMS,
 * pitch by zero crossings. In the fixture, time passes only through Update, mostly by way of Run,
 * so a position in the captured samples is a moment on the mix clock and each measured window
 * follows from the Run calls before it. The last tests install the system themselves, with no
 * output or with one that has sounds rendered by a worker, and poll for the result under a limit.
 * Each Install is paired with a Shutdown, because the system is shared and not owned by the test.
 */
#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "audio_test_output.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace sc::test {
namespace {

// Compares whole lines, so the expected text must match exactly. The count is what shows that a
// repeated fault is logged only once.
size_t CountLines(const Log::Capture& log, const std::string& line) {
    const std::vector<std::string> lines = log.lines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// A plain tone on each bus, a looping hum with a "Speed" parameter, and a long pad that fades.
constexpr const char* kBank = R"({
  "buses": ["bus:/Music", "bus:/SFX"],
  "events": {
    "event:/UI/Beep": {"layers": [{"wave": "sine", "freq": 1000, "length": 0.5, "release": 0.01}]},
    "event:/Music/Pad": {"bus": "bus:/Music", "loop": 2, "fadeout": 0.5,
      "layers": [{"wave": "sine", "freq": 220, "length": 2, "attack": 0.05, "release": 0.05}]},
    "event:/Gameplay/Hum": {"loop": 1,
      "parameters": {"Speed": {"range": [0, 1], "initial": 0, "pitch": [1, 2], "volume": [0.5, 1]}},
      "layers": [{"wave": "sine", "freq": 200, "length": 1, "attack": 0.05, "release": 0.05}]},
    "event:/Gameplay/Revving": {"loop": 1,
      "parameters": {"Speed": {"range": [0, 1], "pitch": [1, 2], "seek": 2}},
      "layers": [{"wave": "sine", "freq": 200, "length": 1, "attack": 0.05, "release": 0.05}]}
  }
})";

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() : audio(AudioSystem::Install(std::make_unique<CapturedOutput>(mixed))) {
        audio.AddBankText("test bank", kBank);
    }
    // The output holds a reference to mixed, so the system is shut down here, in the destructor's
    // body, before the members are destroyed.
    ~AudioSystemTest() override { AudioSystem::Shutdown(); }

    // Runs the mix for `seconds` in frames of 1/60 s.
    void Run(double seconds) {
        // Rounds to the nearest frame, so a product that lands just below a whole number does not
        // lose one. Run(0.25) gives 15 frames.
        for (int frames = static_cast<int>(std::lround(seconds * 60)); frames > 0; --frames)
            audio.Update(1.0 / 60);
    }
    // Time by the samples mixed so far, not by a clock of its own.
    double Now() const { return double(mixed.size()) / kAudioSampleRate; }

    // Has to be declared before audio: members are built in this order, and the output made for
    // audio refers to this vector.
    std::vector<float> mixed;
    AudioSystem& audio;
};

TEST_F(AudioSystemTest, InstanceLivesFromCreateThroughStartStopAndRelease) {
    const EventInstance pad = audio.CreateInstance("event:/Music/Pad");
    EXPECT_TRUE(pad.isValid());
    EXPECT_FALSE(pad.isPlaying()) << "a new instance waits for start";
    Run(0.5);
    EXPECT_EQ(Rms(mixed, 0, 0.5), 0) << "nothing sounds before start";

    pad.start();
    Run(1);
    EXPECT_TRUE(pad.isPlaying());
    // The pad starts at 0.5 s with an attack of 0.05 s; measuring from 0.6 s leaves the rise out.
    EXPECT_GT(Rms(mixed, 0.6, 1.5), 0.05);

    pad.setPaused(true);
    Run(0.5);
    EXPECT_TRUE(pad.isPlaying() && pad.isPaused());
    // The pause comes at 1.5 s. The window opens 0.05 s later, so silence is not demanded from the
    // very first sample.
    EXPECT_EQ(Rms(mixed, 1.55, 2), 0) << "a paused instance is silent";
    pad.setPaused(false);
    Run(0.5);
    EXPECT_GT(Rms(mixed, 2.05, 2.5), 0.05);

    pad.stop(false);
    Run(0.2);
    EXPECT_FALSE(pad.isPlaying());
    EXPECT_EQ(Rms(mixed, 2.55, 2.7), 0) << "a stop without fade is at once";

    pad.release();
    EXPECT_FALSE(pad.isValid());
    pad.start();  // an invalid handle does nothing
    Run(0.2);
    EXPECT_EQ(Rms(mixed, 2.7, Now()), 0);
    EXPECT_EQ(audio.liveCount(), 0u) << "a released, stopped instance is gone";
}

TEST_F(AudioSystemTest, FadeOutEndsOnTheMixClockAndReleasedSoundsFinishTheirFade) {
    const EventInstance pad = audio.CreateInstance("event:/Music/Pad");
    pad.start();
    Run(0.5);
    // The fade starts at 0.5 s and lasts the pad's fadeout of 0.5 s, so it ends at 1 s. The window
    // from 0.7 s lies near its middle and the one from 1.05 s lies after it.
    pad.stop(true);
    pad.release();
    EXPECT_FALSE(pad.isValid()) << "the handle goes at release";
    EXPECT_EQ(audio.liveCount(), 1u) << "the sound goes on fading";
    Run(0.25);
    const double halfway = Rms(mixed, 0.7, 0.75);
    EXPECT_GT(halfway, 0.01);
    EXPECT_LT(halfway, Rms(mixed, 0.4, 0.5)) << "the level falls during the fade";
    Run(0.5);
    EXPECT_EQ(audio.liveCount(), 0u) << "the fade of 0.5 s is over";
    EXPECT_EQ(Rms(mixed, 1.05, Now()), 0);
}

TEST_F(AudioSystemTest, StoppingAPausedInstanceWithFadeStopsAtOnce) {
    const EventInstance pad = audio.CreateInstance("event:/Music/Pad");
    pad.start();
    pad.setPaused(true);
    pad.stop(true);
    EXPECT_FALSE(pad.isPlaying()) << "a fade that cannot advance while paused would never end";
    // Resuming and mixing on shows that nothing was left waiting behind the pause. No frame ran
    // between start and pause, so the whole capture must be zero.
    pad.setPaused(false);
    Run(0.2);
    EXPECT_EQ(Rms(mixed, 0, Now()), 0);
}

TEST_F(AudioSystemTest, OneShotsPlayToTheirEndAndAreRecorded) {
    // Moves the clock off zero first, so the recorded time of 0.1 s can be told from an unset one.
    Run(0.1);
    audio.PlayOneShot("event:/UI/Beep");
    EXPECT_EQ(audio.liveCount(), 1u);
    Run(0.3);
    EXPECT_GT(Rms(mixed, 0.15, 0.4), 0.05);
    // The window of 0.25 s holds about 250 crossings. One more or less changes the result by 4 a
    // second, which the tolerance of 10 allows for.
    EXPECT_NEAR(CrossingsPerSecond(mixed, 0.15, 0.4), 1000, 10);
    Run(0.4);
    EXPECT_EQ(audio.liveCount(), 0u) << "a one-shot ends with its sound";
    // The beep starts at 0.1 s and lasts 0.5 s plus a release of 0.01 s, so it is over at 0.61 s.
    EXPECT_EQ(Rms(mixed, 0.65, Now()), 0);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].path, "event:/UI/Beep");
    EXPECT_TRUE(audio.played()[0].oneShot);
    EXPECT_NEAR(audio.played()[0].seconds, 0.1, 1e-9);
}

TEST_F(AudioSystemTest, BusMuteVolumeAndStopAllActOnTheirOwnEventsOnly) {
    const Bus sfx = audio.GetBus("bus:/SFX");
    const Bus music = audio.GetBus("bus:/Music");
    ASSERT_TRUE(sfx.isValid() && music.isValid());
    // The bank names no bus for the hum; the checks below rely on it playing on bus:/SFX.
    const EventInstance hum = audio.CreateInstance("event:/Gameplay/Hum");
    hum.start();
    Run(0.5);
    // The reference for the half-volume check, measured on the same steady tone.
    const double full = Rms(mixed, 0.2, 0.5);

    sfx.setVolume(0.5f);
    Run(0.5);
    EXPECT_NEAR(Rms(mixed, 0.7, 1.0), full * 0.5, full * 0.02) << "half the bus volume, half the level";

    sfx.setMute(true);
    Run(0.5);
    EXPECT_TRUE(sfx.isMuted());
    EXPECT_LT(Rms(mixed, 1.1, 1.5), 1e-4) << "muted";
    EXPECT_TRUE(hum.isPlaying()) << "a muted bus keeps its events running";
    sfx.setMute(false);

    const EventInstance pad = audio.CreateInstance("event:/Music/Pad");
    pad.start();
    music.stopAllEvents(false);
    EXPECT_FALSE(pad.isPlaying());
    EXPECT_TRUE(hum.isPlaying()) << "stopping the music bus leaves the effects";
    // The hum declares no fadeout, yet it is still playing after 0.1 s and has stopped by 0.6 s,
    // so a default fade applies.
    sfx.stopAllEvents(true);
    Run(0.1);
    EXPECT_TRUE(hum.isPlaying()) << "fading";
    Run(0.5);
    EXPECT_FALSE(hum.isPlaying());
}

TEST_F(AudioSystemTest, SpeedParameterRaisesPitchAndLevelAsTheEventDeclares) {
    const EventInstance hum = audio.CreateInstance("event:/Gameplay/Hum");
    hum.start();
    Run(0.5);
    // The bank maps Speed 0 to 1 onto pitch 1 to 2 and volume 0.5 to 1. The tone of 200 Hz
    // therefore becomes 400 Hz, and the level doubles.
    hum.setParameter("Speed", 1);
    hum.setParameter("Unknown", 5);  // ignored
    Run(0.5);
    EXPECT_NEAR(CrossingsPerSecond(mixed, 0.1, 0.5), 200, 5);
    EXPECT_NEAR(CrossingsPerSecond(mixed, 0.6, 1.0), 400, 5) << "Speed 1 doubles the pitch";
    EXPECT_NEAR(Rms(mixed, 0.6, 1.0) / Rms(mixed, 0.1, 0.5), 2, 0.05) << "and the level";
    // Without the clamp, 7 would carry the pitch mapping on to 8 times, or 1600 Hz.
    hum.setParameter("Speed", 7);  // beyond the range: clamped
    Run(0.5);
    EXPECT_NEAR(CrossingsPerSecond(mixed, 1.1, 1.5), 400, 5);
}

TEST_F(AudioSystemTest, ParameterWithASeekSpeedFollowsANewValueGradually) {
    const EventInstance engine = audio.CreateInstance("event:/Gameplay/Revving");
    // Half of the range gives pitch 1.5, so the first half second sounds at 300 Hz. Set after the
    // start, the value would be approached at the seek speed instead.
    engine.setParameter("Speed", 0.5f);  // before the start: taken at once
    engine.start();
    Run(0.5);
    EXPECT_NEAR(CrossingsPerSecond(mixed, 0.1, 0.5), 300, 5);
    engine.setParameter("Speed", 1);
    Run(0.1);
    // Seek 2 moves the value by 2 a second: after 0.1 s it has gone from 0.5 to 0.7 and the tone
    // from 300 to 340 Hz, on average 320. The tolerance is wide because one crossing in so short a
    // window counts for 10 Hz.
    EXPECT_NEAR(CrossingsPerSecond(mixed, 0.5, 0.6), 320, 15) << "a fifth of the way after 0.1 s";
    Run(0.5);
    // The remaining 0.5 takes 0.25 s, so Speed reaches 1 at 0.75 s, before this window opens.
    EXPECT_NEAR(CrossingsPerSecond(mixed, 0.8, 1.1), 400, 5) << "there after 0.25 s";
}

TEST_F(AudioSystemTest, ChangesOfLevelRampInsteadOfClicking) {
    const EventInstance hum = audio.CreateInstance("event:/Gameplay/Hum");
    hum.start();
    Run(0.5);
    // Applied at once, this could drop the wave from its peak to zero between two samples, which
    // is heard as a click.
    hum.setVolume(0);
    Run(0.1);
    float steepest = 0;
    for (size_t i = 1; i < mixed.size(); ++i)
        steepest = std::max(steepest, std::abs(mixed[i] - mixed[i - 1]));
    // A sine's peak is its RMS times the square root of 2, and its steepest slope is the peak
    // times 2 pi times the frequency. Divided by the sample rate, that is the largest step the 200
    // Hz tone makes by itself.
    const float toneStep = static_cast<float>(Rms(mixed, 0.1, 0.5) * std::sqrt(2.0) * 2 * M_PI * 200 / kAudioSampleRate);
    EXPECT_LT(steepest, toneStep * 1.5f) << "no sample jumps more than the tone itself moves";
}

TEST_F(AudioSystemTest, UnknownPathsAndBusesAreLoggedOnceAndSilent) {
    // Has to exist before the calls below, since it collects the lines they log.
    Log::Capture log;
    const EventInstance ghost = audio.CreateInstance("event:/Gameplay/Nothing");
    EXPECT_TRUE(ghost.isValid()) << "the game behaves the same with a missing sound";
    ghost.start();
    audio.CreateInstance("event:/Gameplay/Nothing").start();
    audio.PlayOneShot("event:/Gameplay/Nothing");
    EXPECT_FALSE(audio.GetBus("bus:/Voices").isValid());
    Run(0.5);
    EXPECT_EQ(Rms(mixed, 0, Now()), 0);
    // Two instances and a one-shot asked for the same missing event, and that leaves a single
    // line.
    EXPECT_EQ(CountLines(log, "Audio: no sound for event:/Gameplay/Nothing; it stays silent"), 1u);
    EXPECT_EQ(CountLines(log, "Audio: no bus bus:/Voices"), 1u);
    ghost.stop(true);
    Run(1);
    EXPECT_FALSE(ghost.isPlaying()) << "a silent instance still fades out and stops";
}

TEST_F(AudioSystemTest, EveryFrameMixesItsWholeLengthOnTheGamesClock) {
    // Mixes very long, ordinary, tiny and empty frames. The expected size rounds the sum of their
    // lengths, not each frame, so parts of a sample have to carry over from one update to the
    // next.
    for (double frame : {1.0, 1.0 / 60, 0.3, 1e-4, 0.0})
        audio.Update(frame);
    EXPECT_EQ(mixed.size(), size_t(std::llround((1.0 + 1.0 / 60 + 0.3 + 1e-4) * kAudioSampleRate)))
        << "a long frame too: the file keeps the game's time";
}

TEST_F(AudioSystemTest, PileUpOfOneShotsIsCapped) {
    for (int i = 0; i < 200; ++i) audio.PlayOneShot("event:/UI/Beep");
    Run(1.0 / 60);
    // Each beep would last 0.51 s, so after one frame none has ended by itself; only the cap can
    // bring 200 down to 48.
    EXPECT_LE(audio.liveCount(), 48u);
    float peak = 0;
    for (float s : mixed) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 1.0f) << "the mix bends loud peaks instead of wrapping";
}

TEST(AudioSystemOutput, NullOutputRendersNothingButTimesSoundsAlike) {
    // With no output there are no samples to measure, so the test goes by liveCount: the beep of
    // 0.51 s is alive after 20 frames, 0.33 s, and gone after 40, 0.67 s.
    AudioSystem& audio = AudioSystem::Install(nullptr);
    audio.AddBankText("test bank", kBank);
    audio.PlayOneShot("event:/UI/Beep");
    for (int i = 0; i < 20; ++i) audio.Update(1.0 / 60);
    EXPECT_EQ(audio.liveCount(), 1u) << "0.33 s of a 0.51 s beep";
    for (int i = 0; i < 20; ++i) audio.Update(1.0 / 60);
    EXPECT_EQ(audio.liveCount(), 0u);
    EXPECT_TRUE(audio.banksLoaded());
    AudioSystem::Shutdown();
}

// An output like the device: it wants the sounds rendered in the background, never on the mix.
class AheadOutput final : public AudioOutput {
public:
    // Without a vector the samples are dropped. One that is given is only borrowed and must
    // outlive the audio system.
    explicit AheadOutput(std::vector<float>* into = nullptr) : into_(into) {}
    size_t SamplesWanted(size_t due) override { return due; }
    void Write(const float* samples, size_t count) override {
        if (into_) into_->insert(into_->end(), samples, samples + count);
    }
    bool rendersAhead() const override { return true; }
    std::string description() const override { return "ahead"; }

private:
    std::vector<float>* into_;
};

TEST(AudioSystemOutput, DeviceBanksCountAsLoadedOnceEveryShortSoundIsRendered) {
    Resources::SetRoot(STUNTCAR_ASSETS);
    AudioSystem& audio = AudioSystem::Install(std::make_unique<AheadOutput>());
    int heard = 0;
    audio.AddBanksLoadedListener([&] { ++heard; });
    audio.PlayOneShot("event:/Music/Main_Menu");  // may come before the worker reaches it
    // Waits up to about 10 s and leaves as soon as the banks are ready. No Update runs in the
    // loop, so the loading has to finish without help from the mix.
    for (int i = 0; i < 2000 && !audio.banksLoaded(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(audio.banksLoaded());
    audio.Update(0.01);
    audio.Update(0.01);
    // Two updates have run since loading, so a count of 1 shows that the listener is not called
    // again at each one.
    EXPECT_EQ(heard, 1);
    AudioSystem::Shutdown();
}

TEST(AudioSystemOutput, DeviceHoldsALongSoundOnlyWhileAnInstanceOfItLives) {
    std::vector<float> mixed;
    AudioSystem& audio = AudioSystem::Install(std::make_unique<AheadOutput>(&mixed));
    audio.AddBankText("test bank", kBank);
    audio.AddBankText("long bank", R"({"events": {"event:/Music/Long": {"loop": 9,
        "layers": [{"wave": "sine", "freq": 330, "length": 9, "attack": 0.05, "release": 0.05}]}}})");
    for (int i = 0; i < 2000 && !audio.banksLoaded(); ++i) {
        // A frame of no length: updates keep coming, but the mix clock stands still.
        audio.Update(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(audio.banksLoaded()) << "the short sounds are rendered ahead";
    // What the short sounds take is the baseline; the checks below see the long sound come and go
    // as a difference from it.
    const size_t shortSounds = audio.heldSamples();
    EXPECT_GT(shortSounds, 0u);
    // Length and loop are both 9 s, and the buffer held is exactly that long, with nothing added
    // for the release.
    const size_t longSound = 9 * kAudioSampleRate;

    const EventInstance tune = audio.CreateInstance("event:/Music/Long");
    tune.start();
    for (int i = 0; i < 2000 && audio.heldSamples() == shortSounds; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(audio.heldSamples(), shortSounds + longSound) << "rendered once an instance lives";
    const size_t before = mixed.size();
    for (int i = 0; i < 30; ++i) audio.Update(1.0 / 60);
    // Looks only at what was mixed after the sound was ready: 30 frames, half a second, counted
    // from the start of the slice.
    EXPECT_GT(Rms(std::vector<float>(mixed.begin() + long(before), mixed.end()), 0, 0.5), 0.01);

    tune.stop(false);
    tune.release();
    // Releasing the handle does not free the samples by itself; the check relies on this update to
    // do it.
    audio.Update(1.0 / 60);
    EXPECT_EQ(audio.heldSamples(), shortSounds) << "freed with its last instance";
    // Never started: creating an instance is enough to set off the rendering.
    const EventInstance again = audio.CreateInstance("event:/Music/Long");
    for (int i = 0; i < 2000 && audio.heldSamples() == shortSounds; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(audio.heldSamples(), shortSounds + longSound) << "and rendered again for a new one";
    again.release();

    // Released while its worker is still rendering it: freed at an update once the worker is
    // done, never waited for.
    audio.Update(1.0 / 60);
    ASSERT_EQ(audio.heldSamples(), shortSounds);
    audio.CreateInstance("event:/Music/Long").release();
    audio.Update(1.0 / 60);
    // No update runs in this loop, so samples the worker delivers stay held and end the wait. The
    // update after it then has to free them, as no instance is left.
    for (int i = 0; i < 2000 && audio.heldSamples() == shortSounds; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    audio.Update(1.0 / 60);
    EXPECT_EQ(audio.heldSamples(), shortSounds);
    AudioSystem::Shutdown();
}

TEST(AudioSystemOutput, BanksLoadedListenersHearOnTheNextUpdate) {
    AudioSystem& audio = AudioSystem::Install(nullptr);
    int heard = 0;
    audio.AddBanksLoadedListener([&] { ++heard; });
    EXPECT_EQ(heard, 0) << "never from inside the call";
    // The first update calls the listener and the second must not. The listener refers to a local
    // variable, which is still there when Shutdown ends the system.
    audio.Update(0.01);
    audio.Update(0.01);
    EXPECT_EQ(heard, 1);
    AudioSystem::Shutdown();
}

}  // namespace
}  // namespace sc::test
