/*
 * Runs the game headless for a fixed time and judges its sound in two ways: by the samples of the
 * WAV it writes, and by the sounds listed in the run's summary. ReadWav and Rms turn the file into
 * loudness over a stretch of seconds, while SoundPaths picks the listed sounds of one kind. Each
 * test uses its own data directory, so a save edited for one run cannot affect another.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "headless_run.h"

namespace sc::test {
namespace {

// Samples per second the game is expected to write. ReadWav does not read the rate from the
// header, so a different one shows up as a wrong sample count.
constexpr int kRate = 44100;

// The mono 16-bit samples of a WAV the game wrote, in -1..1; empty when the file is not one.
std::vector<float> ReadWav(const std::filesystem::path& path) {
    // A missing file reads as empty text, fails the size check and yields no samples.
    const std::string bytes = ReadAllText(path).value_or("");
    // 44 bytes is the plain PCM header with the data straight after it. Channel count and bit
    // depth are taken for granted here.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0)
        return {};
    std::vector<float> samples((bytes.size() - 44) / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        int16_t value;
        // Copied bytewise because the text buffer promises no alignment for int16_t; the file's
        // little-endian order must match the machine's.
        std::memcpy(&value, bytes.data() + 44 + 2 * i, 2);
        // Maps -32768 to exactly -1, while 32767 gives about 0.99997.
        samples[i] = value / 32768.0f;
    }
    return samples;
}

// Root mean square from `from` up to `to`, in seconds: 0.5 to 3.5 covers samples 22050 to 154349.
// The end is cut to the file's length, and an empty stretch gives 0.
double Rms(const std::vector<float>& samples, double from, double to) {
    const auto begin = static_cast<size_t>(from * kRate);
    const auto end = std::min(samples.size(), static_cast<size_t>(to * kRate));
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += double(samples[i]) * samples[i];
    return end > begin ? std::sqrt(sum / double(end - begin)) : 0;
}

// Keeps the summary's order, which the tests compare with the order of play.
std::vector<std::string> SoundPaths(const nlohmann::json& summary, const std::string& kind) {
    std::vector<std::string> paths;
    for (const auto& sound : summary["sounds"])
        if (sound["kind"] == kind) paths.push_back(sound["path"]);
    return paths;
}

// Must equal the --max-seconds value in kLevelRun, since the expected sample count, 16 * 44100 =
// 705600, is computed from it.
constexpr int kRunSeconds = 16;  // the opening and the drive to Desert level 1's finish
constexpr const char* kLevelRun = "--level Desert:1 --autopilot --max-seconds 16";

TEST(AudioRun, LevelRunIsHeardOnTheGamesClock) {
    const auto dir = FreshDataDir("audio-heard");
    const auto wav = dir / "run.wav";
    const auto run = RunHeadless(std::string(kLevelRun) + " --audio-out '" + wav.string() + "'", dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("no sound for"), std::string::npos) << "every sound played exists";
    const std::vector<float> samples = ReadWav(wav);
    EXPECT_EQ(samples.size(), size_t(kRunSeconds * kRate)) << "as many seconds of sound as of game";
    EXPECT_GT(Rms(samples, 0.5, 3.5), 0.01) << "the idling engine and the countdown";
    // Both stretches last three seconds and keep half a second clear of GO at 4 s, so neither
    // mixes the two phases.
    EXPECT_GT(Rms(samples, 4.5, 7.5), Rms(samples, 0.5, 3.5)) << "music and ambience join at GO";
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_LT(peak, 1.0f) << "the mix never clips";

    // The opening and the finish; whatever the level holds on the way may sound between them.
    const std::vector<std::string> oneShots = SoundPaths(run.summary, "one-shot");
    const std::vector<std::string> opening = {
        "event:/Gameplay/Game_Intro", "event:/Gameplay/Countdown", "event:/Gameplay/Countdown",
        "event:/Gameplay/Countdown", "event:/Gameplay/Countdown_GO"};
    // Has to stop the test, because std::equal below reads as many one-shots as `opening` holds
    // without checking for the end.
    ASSERT_GE(oneShots.size(), opening.size()) << run.summary["sounds"].dump();
    EXPECT_TRUE(std::equal(opening.begin(), opening.end(), oneShots.begin()))
        << run.summary["sounds"].dump();
    EXPECT_NE(std::find(oneShots.begin(), oneShots.end(), "event:/UI/Stage_Passed"), oneShots.end())
        << "the finish";
    EXPECT_EQ(SoundPaths(run.summary, "start"),
              (std::vector<std::string>{"event:/Gameplay/Car_Engine_v2", "event:/Music/Gamplay_Music",
                                        "event:/Ambience/Desert"}));
    for (const auto& sound : run.summary["sounds"]) {
        if (sound["path"] != "event:/Music/Gamplay_Music") continue;
        EXPECT_NEAR(sound["t"].get<double>(), 4.0, 0.05) << "music starts at GO";
    }
}

TEST(AudioRun, SavedMutesSilenceTheWholeRun) {
    const auto dir = FreshDataDir("audio-muted");
    // A very short run makes the game write its own save, so the edit below changes two switches
    // and keeps every other field.
    ASSERT_EQ(RunHeadless("--level Desert:1 --max-seconds 0.1", dir).exitCode, 0);
    // With exceptions off, bad JSON gives a discarded value, which the object check then rejects.
    auto saved = nlohmann::json::parse(ReadAllText(dir / "GameData.json").value_or(""), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    saved["ismusic"] = false;
    saved["issound"] = false;
    ASSERT_TRUE(WriteAllTextAtomic(dir / "GameData.json", saved.dump()));

    const auto wav = dir / "muted.wav";
    const auto run = RunHeadless(std::string(kLevelRun) + " --audio-out '" + wav.string() + "'", dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<float> samples = ReadWav(wav);
    // Asserted first because an empty file would also have a loudness of 0 and pass as silence.
    ASSERT_EQ(samples.size(), size_t(kRunSeconds * kRate));
    EXPECT_EQ(Rms(samples, 0, kRunSeconds), 0) << "music and effects are both switched off";
}

TEST(AudioRun, LowMediaVolumeKeepsTheMusicAndDropsTheEffects) {
    const auto run = RunHeadless(std::string(kLevelRun) + " --media-volume 19",
                                 FreshDataDir("audio-media-volume"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // At this volume no one-shot is listed at all, while the three started sounds remain.
    EXPECT_TRUE(SoundPaths(run.summary, "one-shot").empty()) << run.summary["sounds"].dump();
    EXPECT_EQ(SoundPaths(run.summary, "start").size(), 3u);
}

}  // namespace
}  // namespace sc::test
