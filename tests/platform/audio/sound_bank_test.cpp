/*
 * Checks how bank text becomes sound descriptions, and how those render. Text goes into a
 * SoundBank, Find returns an event's description, and RenderPatch turns its patch into samples,
 * with no audio system or output involved. Faults in the text are seen through a log capture
 * opened before the bank reads it, together with what the bank still holds afterwards. The
 * ShippedBanks tests load the real banks once and share them, comparing events with each other as
 * well as with fixed limits.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/audio/sound_bank.h"
#include "platform/audio/synth.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace sc::test {
namespace {

// Matches any part of a line, so a check can name just the words that identify the fault.
bool Logged(const Log::Capture& log, const std::string& part) {
    const std::vector<std::string> lines = log.lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

TEST(SoundBank, NotesNameTheirFrequencies) {
    // Each semitone away from A4 is a factor of 2^(1/12). C4 lies 9 below: 440 * 2^(-9/12) =
    // 261.626. F#3 lies 15 below and Bb2 lies 23 below.
    EXPECT_NEAR(*NoteFrequency("A4"), 440, 1e-9);
    EXPECT_NEAR(*NoteFrequency("C4"), 261.626, 1e-3);
    EXPECT_NEAR(*NoteFrequency("F#3"), 184.997, 1e-3);
    EXPECT_NEAR(*NoteFrequency("Bb2"), 116.541, 1e-3);
    // In turn: no text, an unknown letter, no octave, two digits, an unknown accidental, a small
    // letter, and an octave out of range.
    for (const char* bad : {"", "H4", "A", "A44", "Ax4", "a4", "A9"})
        EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(SoundBank, PatternsBecomeNotesAndChords) {
    SoundBank bank;
    // With a step of 0.5 s, C4 starts at 0, the hold and the rest take the steps at 0.5 and 1, the
    // chord starts at 1.5 and x at 2. A gate of 0.5 makes a plain note 0.25 s long; the hold
    // brings C4 to 0.75 s.
    bank.AddBankText("test", R"({"buses": ["bus:/SFX"], "events": {"event:/UI/Tune": {"layers": [
        {"wave": "square", "step": 0.5, "gate": 0.5, "notes": "C4 - . | E4+G4 x"}]}}})");
    const EventDescription* tune = bank.Find("event:/UI/Tune");
    ASSERT_NE(tune, nullptr);
    const std::vector<PatchNote>& notes = tune->patch.layers[0].notes;
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_DOUBLE_EQ(notes[0].length, 0.75) << "a hold adds a whole step";
    EXPECT_DOUBLE_EQ(notes[1].start, 1.5) << "rests take a step, bar lines none";
    EXPECT_EQ(notes[1].frequencies.size(), 2u);
    // The layer gives no frequency, so this is the default of 440.
    EXPECT_DOUBLE_EQ(notes[2].frequencies[0], 440) << "x sounds the layer's own frequency";
}

TEST(SoundBank, BadEntriesAreLoggedAndSkippedAndTheRestLoads) {
    struct Case {
        const char* events;
        const char* logged;
    };
    // Each entry is placed in a bank beside one good event. In the case about 60 s, start and
    // length would each fit alone; it is their sum of 100 s that is too long.
    const Case cases[] = {
        {R"("Gameplay/Coins": {"layers": [{}]})", "does not begin with event:/"},
        {R"("event:/A": {"layers": []})", "no layers"},
        {R"("event:/A": {"layers": [{"wave": "kazoo"}]})", "unknown wave"},
        {R"("event:/A": {"layers": [{"notes": "C4 Q9"}]})", "unknown note \"Q9\""},
        {R"("event:/A": {"layers": [{"notes": 5}]})", "not a pattern text"},
        {R"("event:/A": {"layers": [{"length": 50, "start": 50}]})", "longer than 60 s"},
        {R"("event:/A": {"layers": [{}], "parameters": {"Speed": 1}})", "parameter \"Speed\""},
        {R"("event:/A": 7)", "not an object"},
    };
    for (const Case& c : cases) {
        Log::Capture log;
        // A fresh bank and capture for each case, so neither an event nor a log line from an
        // earlier one can satisfy the checks.
        SoundBank bank;
        bank.AddBankText("bad.json", std::string(R"({"buses": ["bus:/SFX"], "events": {)") +
                                         c.events + R"(, "event:/Good": {"layers": [{}]}}})");
        EXPECT_TRUE(Logged(log, c.logged)) << c.events;
        EXPECT_EQ(bank.size(), 1u) << c.events << ": only the good event stays";
    }
    Log::Capture log;
    // One bank takes all three texts below, and their order matters: event:/A has to be in it
    // before the last text offers it again.
    SoundBank bank;
    bank.AddBankText("broken.json", "{ not json");
    EXPECT_TRUE(Logged(log, "Audio: bank broken.json has no events object"));
    // The unknown bus is logged, but the event is kept, as the duplicate check below depends on.
    bank.AddBankText("bus.json", R"({"events": {"event:/A": {"bus": "bus:/Nope", "layers": [{}]}}})");
    EXPECT_TRUE(Logged(log, "names the unknown bus bus:/Nope"));
    bank.AddBankText("again.json", R"({"events": {"event:/A": {"layers": [{"wave": "saw"}]}}})");
    EXPECT_TRUE(Logged(log, "Audio: bank again.json: event event:/A skipped: another bank has it already"));
    // The first event:/A names no wave and so has the default, Sine; Saw here would mean that the
    // later bank had replaced it.
    EXPECT_EQ(bank.Find("event:/A")->patch.layers[0].wave, Wave::Sine) << "the first one stays";
}

TEST(SoundBank, HostileNumbersAreClampedToWhatCanBeHeard) {
    SoundBank bank;
    // Two values for freq are a start and an end: -5 is raised to 1 and 1e12 lowered to 20000. The
    // gain of -3 becomes 0 and the volume of 1e9 becomes 4.
    bank.AddBankText("test", R"({"buses": ["bus:/SFX"], "events": {"event:/A": {"volume": 1e9,
        "layers": [{"freq": [-5, 1e12], "gain": -3, "attack": 0, "lowpass": 1e30}]}}})");
    const PatchLayer& layer = bank.Find("event:/A")->patch.layers[0];
    EXPECT_EQ(layer.frequency, 1);
    EXPECT_EQ(layer.frequencyEnd, 20000);
    EXPECT_EQ(layer.gain, 0);
    EXPECT_GT(layer.attack, 0) << "no division by a zero attack";
    EXPECT_EQ(bank.Find("event:/A")->patch.volume, 4);
    const std::vector<float> samples = RenderPatch(bank.Find("event:/A")->patch);
    // A single NaN or infinity would fail here, so the clamped values have to hold through the
    // whole render.
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
}

TEST(SoundBank, MissingIndexOrBankIsLoggedAndSilent) {
    Resources::SetRoot(STUNTCAR_TEST_ASSETS);
    Log::Capture log;
    SoundBank bank;
    EXPECT_FALSE(bank.LoadIndex("audio/no_such_index.json"));
    EXPECT_TRUE(Logged(log, "Audio: bank index audio/no_such_index.json is missing or broken"));
    EXPECT_EQ(bank.size(), 0u);
}

// The shipped banks: every event renders, loops join without a click, and no sound is much
// louder or quieter than the rest.
class ShippedBanks : public ::testing::Test {
protected:
    // Runs once for the suite, so the tests share one loaded bank and must leave it unchanged.
    static void SetUpTestSuite() {
        Resources::SetRoot(STUNTCAR_ASSETS);
        Log::Capture log;
        bank_ = new SoundBank;
        ASSERT_TRUE(bank_->LoadIndex("audio/banks.json"));
        // Copied out because the capture ends with this function, while a test reads the errors
        // later.
        errors_ = log.lines(Log::Level::Error);
    }
    static void TearDownTestSuite() { delete bank_; }
    static SoundBank* bank_;
    static std::vector<std::string> errors_;
};
SoundBank* ShippedBanks::bank_ = nullptr;
std::vector<std::string> ShippedBanks::errors_;

TEST_F(ShippedBanks, LoadWithoutErrorsOnTwoBuses) {
    // The front of an empty list must not be read; the message is evaluated only when the check
    // fails, and then there is an error to show.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(bank_->buses(), (std::vector<std::string>{"bus:/Music", "bus:/SFX"}));
    EXPECT_GE(bank_->size(), 40u);
}

TEST_F(ShippedBanks, LoopsJoinWithoutAClickAndLevelsSitTogether) {
    std::vector<std::pair<double, std::string>> levels;
    for (const std::string& path : bank_->EventPaths()) {
        const EventDescription& event = *bank_->Find(path);
        const std::vector<float> samples = RenderPatch(event.patch);
        ASSERT_FALSE(samples.empty()) << path;
        // Divides out the volume the event sets, so events are compared by how loud their patches
        // are in themselves. This comes before the loop check because one-shots count here too.
        levels.emplace_back(Loudness(samples) / event.patch.volume, path);
        if (event.patch.loop <= 0) continue;
        // The step from the last sample to the first is no steeper than the sound's own steps.
        std::vector<float> steps;
        for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
        // Puts the step that 99.9 % of the others do not exceed in its place, without a full sort.
        // Of 44,100 steps it is the one at index 44,055, so the 44 largest cannot raise the limit.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const float usual = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(samples.front() - samples.back()), usual) << path << " clicks at its loop";
        const bool continuous = std::none_of(event.patch.layers.begin(), event.patch.layers.end(),
                                             [](const PatchLayer& layer) { return !layer.notes.empty(); });
        if (!continuous) continue;  // a tune may well begin louder than its last bar ends
        // Compares the first and last tenth of a second, so the sound has to be at least that
        // long. The ratio may lie between 0.5 and 1.5.
        const double head = AudibleLevel({samples.begin(), samples.begin() + kAudioSampleRate / 10});
        const double tail = AudibleLevel({samples.end() - kAudioSampleRate / 10, samples.end()});
        EXPECT_NEAR(head / tail, 1, 0.5) << path << " jumps in level at its loop";
    }
    // Pairs sort by level first, so the quietest event comes first and the loudest last, each with
    // its path for the message. With a median of 0.2, levels would have to lie between 0.1 and
    // 0.4.
    std::sort(levels.begin(), levels.end());
    const double median = levels[levels.size() / 2].first;
    EXPECT_GT(levels.front().first, median / 2) << levels.front().second << " is too quiet";
    EXPECT_LT(levels.back().first, median * 2) << levels.back().second << " is too loud";
}

TEST_F(ShippedBanks, EnginesDifferFromCarToCar) {
    std::vector<double> pitches;
    for (const char* engine : {"v2", "v3", "v4", "v5"}) {
        const EventDescription* event = bank_->Find(std::string("event:/Gameplay/Car_Engine_") + engine);
        ASSERT_NE(event, nullptr) << engine;
        ASSERT_TRUE(event->parameters.count("Speed")) << engine;
        const ParameterMapping& speed = event->parameters.at("Speed");
        // The pitch at the top of the Speed range must be over 1.5 times the one at the bottom:
        // from 1, a high of 1.5 would still fail.
        EXPECT_GT(speed.pitchHigh, speed.pitchLow * 1.5) << engine << " rises with speed";
        EXPECT_GT(speed.volumeHigh, speed.volumeLow) << engine;
        pitches.push_back(event->patch.layers[0].frequency);
    }
    // Sorting brings equal frequencies next to each other, where adjacent_find sees them; it
    // returns the end when there is no such pair.
    std::sort(pitches.begin(), pitches.end());
    EXPECT_EQ(std::adjacent_find(pitches.begin(), pitches.end()), pitches.end())
        << "each car has its own engine note";
}

TEST(Synth, SamePatchRendersTheSameSamples) {
    SoundPatch patch;
    patch.layers.push_back({});
    // Noise is the wave that shows the seed at work. The copy below differs in its seed alone, so
    // any difference in the samples comes from that.
    patch.layers[0].wave = Wave::Noise;
    patch.seed = 7;
    EXPECT_EQ(RenderPatch(patch), RenderPatch(patch));
    SoundPatch other = patch;
    other.seed = 8;
    EXPECT_NE(RenderPatch(patch), RenderPatch(other));
}

}  // namespace
}  // namespace sc::test
