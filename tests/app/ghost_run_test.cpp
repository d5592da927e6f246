// The ghost of a level's best run, through the stuntcar binary: kept when a finish is faster,
// drawn on the next runs of the level without changing them, hidden by its preference, and a
// damaged ghost file only logged.

#include <fstream>

#include <gtest/gtest.h>

#include "app/headless_run.h"

namespace sc::test {
namespace {

// Both runs finish Desert level 1 within their time limit, the autopilot sooner than gas held from
// 5 s. The tests depend on that order.
const std::string kFastRun = "--level Desert:1 --autopilot --max-seconds 23";
const std::string kSlowRun = "--level Desert:1 --press Inputs.gas_input=true@5 --max-seconds 25";

// Parsing is set not to throw, so a missing or broken file gives a discarded value.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    return nlohmann::json::parse(ReadAllText(file).value_or(""), nullptr, false);
}

TEST(GhostRun, TheFastestFinishIsKeptAndDrawnOnTheNextRunsWithoutChangingThem) {
    // The reference run has a folder of its own with no ghost in it; its hashes are what the runs
    // with a ghost must match.
    const auto alone = RunHeadless(kFastRun, FreshDataDir("ghost-none"));
    ASSERT_EQ(alone.summary["result"], "LevelComplete") << alone.output;
    const auto hash = alone.summary["car_state_hash"];

    const auto dir = FreshDataDir("ghost");
    const auto file = dir / "ghost_Desert_01.replay";
    const auto slow = RunHeadless(kSlowRun, dir);
    ASSERT_EQ(slow.summary["result"], "LevelComplete") << slow.output;
    EXPECT_EQ(slow.summary["ghost"]["kept"], true) << "the first finish is the best";
    // Read now, because the faster run below overwrites the file.
    const double slowSeconds = ReadJson(file)["ghost"]["finish_seconds"].get<double>();

    const auto fast = RunHeadless(kFastRun, dir);
    // The best time reported is the one the run started with, the slow finish, even though the run
    // then replaced it. The comparison covers the whole object, so a key added to the ghost
    // summary has to be added here too.
    EXPECT_EQ(fast.summary["ghost"], (nlohmann::json{{"shown", true}, {"best_seconds", slowSeconds},
                                                     {"kept", true}}));
    EXPECT_EQ(fast.summary["car_state_hash"], hash) << "the ghost changes nothing of the run";
    EXPECT_EQ(fast.summary["body_state_hash"], alone.summary["body_state_hash"]) << "nor adds bodies";
    const nlohmann::json best = ReadJson(file);
    const auto& states = fast.summary["states"];
    // The states run from cutscene to play to pre-complete, so entries 1 and 2 mark the start of
    // play and the finish. The wait before the complete panel isn't part of the time.
    EXPECT_NEAR(best["ghost"]["finish_seconds"].get<double>(),
                states[2]["t"].get<double>() - states[1]["t"].get<double>(), 0.05)
        << "from the start of play to the finish";
    EXPECT_GT(best["ghost"]["poses"].size(), 30u);

    // The same run repeated gives an equal time, and a tie must not replace the stored ghost.
    const auto again = RunHeadless(kFastRun, dir);
    EXPECT_EQ(again.summary["ghost"]["kept"], false) << "a finish no faster keeps the best";
    EXPECT_EQ(again.summary["car_state_hash"], hash);
    // Comparing the whole file shows that neither the time nor the poses were rewritten.
    EXPECT_EQ(ReadJson(file), best);
    const auto slower = RunHeadless(kSlowRun, dir);
    EXPECT_EQ(slower.summary["ghost"]["kept"], false);
    EXPECT_EQ(ReadJson(file), best);

    // The temporary stream closes at the end of this statement, so the preference is on disk
    // before the next run starts.
    std::ofstream(dir / "prefs.json") << R"({"ShowGhost": {"int": 0}})";
    const auto hidden = RunHeadless(kFastRun, dir);
    EXPECT_EQ(hidden.summary["ghost"]["shown"], false) << "ShowGhost 0 hides it";
    EXPECT_EQ(hidden.summary["car_state_hash"], hash);
}

TEST(GhostRun, ADamagedGhostFileIsLoggedIgnoredAndReplacedByTheNextFinish) {
    const auto dir = FreshDataDir("ghost-damaged");
    const auto file = dir / "ghost_Desert_01.replay";
    // Three kinds of damage: JSON cut short, two bytes that aren't JSON, and valid JSON with a
    // single pose for a 3 s finish sampled every 0.1 s. The second string is given its length
    // because it starts with a zero byte, which would otherwise end it.
    for (const std::string& damage : {std::string("{\"stuntcar_replay\":1,"), std::string("\0\1", 2),
                                     std::string(R"({"stuntcar_replay":1,"game_version":"0",)"
                                                 R"("seed":0,"level":"Desert:1","car":0,)"
                                                 R"("frame_dt":0.02,"seconds":1,)"
                                                 R"("steps":1,"events":[],"ghost":{)"
                                                 R"("sample_seconds":0.1,"finish_seconds":3,)"
                                                 R"("poses":[[0,0,0,0,0,0,0]]}})")}) {
        // Written afresh for each case, since the run before has replaced the file with a good
        // ghost. Binary mode keeps the bytes as they are.
        std::ofstream(file, std::ios::binary) << damage;
        const auto run = RunHeadless(kFastRun, dir);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Ghost: " + file.string() + " ignored: "), std::string::npos)
            << run.output;
        // An ignored file leaves no best time to beat, so the finish is kept as if it were the
        // first.
        EXPECT_EQ(run.summary["ghost"]["kept"], true) << run.output;
        EXPECT_TRUE(ReadJson(file)["ghost"].is_object());
    }
}

}  // namespace
}  // namespace sc::test
