// Recorded runs played back through the stuntcar binary, and replay files it must refuse.

#include <fstream>

#include <gtest/gtest.h>

#include "app/headless_run.h"

namespace sc::test {
namespace {

// The quotes keep a path with spaces one argument; the path must not hold a single quote itself.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(ReplayRun, ARecordedAutopilotRunReplaysToTheSameFinalState) {
    const auto dir = FreshDataDir("replay-record");
    const auto file = dir / "run.replay";
    const auto recorded = RunHeadless(
        "--level Desert:2 --car 2 --seed 9 --autopilot --max-seconds 12 --record " + Quoted(file),
        dir);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    // The hash must be there before it is compared: two runs that both lacked it would give null
    // on each side and count as equal.
    ASSERT_TRUE(recorded.summary["car_state_hash"].is_string()) << recorded.output;
    // The car has really moved, so the equal states below are not those of two cars standing at
    // the start.
    EXPECT_GT(recorded.summary["distance"].get<double>(), 10);

    // Only the file is passed on, so level, car, seed and length can come from nowhere else.
    const auto replayed = RunHeadless("--replay " + Quoted(file), dir);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    for (const char* key : {"car_state_hash", "body_state_hash", "distance", "frames", "seed",
                            "result", "front_flips", "back_flips", "fails", "level", "car",
                            "checkpoints", "coins", "props_broken", "respawns"})
        EXPECT_EQ(replayed.summary[key], recorded.summary[key]) << key;
    EXPECT_EQ(replayed.summary["level"], "Desert:2") << "the replay names its level";
}

TEST(ReplayRun, ARecordingEndsWithItsLevelAndIsStampedWithWhatItProduced) {
    const auto dir = FreshDataDir("replay-stamp");
    const auto file = dir / "run.replay";
    // 60 seconds is only the upper limit. The run is expected to end with LevelComplete, and its
    // length must equal the time of the last state entered.
    const auto recorded =
        RunHeadless("--level Desert:1 --autopilot --max-seconds 60 --record " + Quoted(file), dir);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_EQ(recorded.summary["result"], "LevelComplete") << recorded.output;
    EXPECT_EQ(recorded.summary["sim_seconds"], recorded.summary["states"].back()["t"])
        << "the recording stops with the level";
    const auto stamp = [](const std::filesystem::path& path) {
        return nlohmann::json::parse(ReadAllText(path).value_or("null"), nullptr, false);
    };
    const nlohmann::json original = stamp(file);
    for (const char* key : {"result", "coins", "total_coins", "car_state_hash"})
        EXPECT_EQ(original["expect"][key], recorded.summary[key]) << key;

    // A re-stamp of a hand-edited replay: the same events, with what they produce now.
    nlohmann::json edited = original;
    // Two lies are planted in the copy, a coin count of 99 and a foreign version. Playing it with
    // --record has to put both right, so the new file must equal the untouched original as a
    // whole, events included.
    edited["expect"]["coins"] = 99;
    edited.erase("game_version");
    edited["game_version"] = "0.0.1";
    std::ofstream(dir / "edited.replay") << edited.dump();
    const auto restamped = RunHeadless(
        "--replay " + Quoted(dir / "edited.replay") + " --record " + Quoted(dir / "again.replay"),
        dir);
    ASSERT_EQ(restamped.exitCode, 0) << restamped.output;
    EXPECT_EQ(stamp(dir / "again.replay"), original) << "events, length and expect as recorded";
}

TEST(ReplayRun, BadReplaysAreRefusedBeforeAnyFrameWithOneLine) {
    const auto dir = FreshDataDir("replay-bad");
    const auto good = dir / "good.replay";
    // One second of a good recording is the text that the cases below damage.
    ASSERT_EQ(RunHeadless("--level Desert:1 --autopilot --max-seconds 1 --record " +
                              Quoted(good), dir).exitCode, 0);
    const std::string text = ReadAllText(good).value_or("");
    ASSERT_FALSE(text.empty());
    // Searches for the compact JSON the recorder writes, without a space after the colon. When
    // `from` is not found, the result is a text that is no JSON; its refusal differs from the line
    // the case expects, so a changed format shows as a failure and not as a case that tests
    // nothing.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string out = text;
        const size_t at = out.find(from);
        return at == std::string::npos ? std::string("missing ") + from
                                        : out.replace(at, from.size(), to);
    };
    // `line` is the part of the output a case must show. The version case puts 0.0.0- in front of
    // whatever version is there, so it needs no change when the game's version moves on. The car
    // case relies on a recording without --car storing car 0.
    struct Case {
        std::string name, text, line;
    } const cases[] = {
        {"truncated", text.substr(0, text.size() / 2), "refused: not JSON, or cut short"},
        {"malformed", "stuntcar", "refused: not JSON, or cut short"},
        {"other version", replaced("\"game_version\":\"", "\"game_version\":\"0.0.0-"),
         "refused: recorded by stuntcar 0.0.0-"},
        {"unknown car", replaced("\"car\":0", "\"car\":7"),
         "refused: \"car\" must be a whole number from 0 to 3"},
        {"unknown level", replaced("\"Desert:1\"", "\"Desert:99\""),
         "there is no level Desert:99; Desert has 10 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (c.name + ".replay");
        std::ofstream(file) << c.text;
        const auto run = RunHeadless("--replay " + Quoted(file), dir);
        EXPECT_NE(run.exitCode, 0);
        // A run that had started would have left a summary, so null means the refusal came before
        // any frame.
        EXPECT_TRUE(run.summary.is_null()) << "nothing was played";
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    }
    const auto missing = RunHeadless("--replay " + Quoted(dir / "none.replay"), dir);
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.output.find("refused: cannot be read"), std::string::npos);
}

TEST(ReplayRun, ReplayFlagsThatWouldChangeTheRunAreRefused) {
    const auto dir = FreshDataDir("replay-flags");
    // Three groups: flags beside --replay that set what the file already fixes, --record or --car
    // without a level, and --record together with menu presses.
    for (const char* args : {"--replay x --level Desert:1", "--replay x --autopilot",
                             "--replay x --seed 3", "--replay x --car 1",
                             "--record x", "--car 1", "--record x --level Desert:1 --press A.b@1"})
        EXPECT_NE(RunHeadless(args, dir).exitCode, 0) << args;
}

}  // namespace
}  // namespace sc::test
