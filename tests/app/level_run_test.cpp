/*
 * Plays whole levels through the headless binary, with the autopilot or scripted presses, and
 * checks the summary, the log and the saved game data. The summary's list of states shows the path
 * a level took, and its entries carry the times the tests compare. Tests that look at saved data,
 * or start a second run from it, keep one data folder for the purpose; the others take a fresh one
 * so that earlier progress can't leak in.
 */
#include <gtest/gtest.h>

#include "headless_run.h"

namespace sc::test {
namespace {

// Keeps the order in which the states were entered, repeats included, so a level started a second
// time shows up as a second CutScene.
std::vector<std::string> States(const nlohmann::json& summary) {
    std::vector<std::string> states;
    for (const auto& change : summary["states"]) states.push_back(change["state"]);
    return states;
}

TEST(LevelRun, FlatTrackIsDrivenToLevelCompleteAndSaved) {
    const auto dir = FreshDataDir("level-complete");
    const auto run = RunHeadless("--level Desert:1 --autopilot --ads none --max-seconds 24", dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The whole list is compared, so a fail, a pause or a restart on the way would break the test
    // even if the level was completed in the end.
    EXPECT_EQ(States(run.summary),
              (std::vector<std::string>{"CutScene", "GamePlay", "PreComplete", "LevelComplete"}))
        << run.output;
    EXPECT_EQ(run.summary["result"], "LevelComplete");
    EXPECT_EQ(run.summary["scene"], "Gameplay");
    EXPECT_EQ(run.summary["fails"], 0);
    EXPECT_EQ(run.summary["level"], "Desert:1");
    // No car was given on the command line, so the run falls back to car 0.
    EXPECT_EQ(run.summary["car"], 0);
    EXPECT_EQ(run.summary["checkpoints"], nlohmann::json::array()) << "level 1 has none";
    EXPECT_EQ(run.summary["props_broken"], 3) << "two fences and a gate smashed";
    EXPECT_EQ(run.summary["respawns"], 0);
    EXPECT_EQ(run.summary["total_coins"], 15) << "five spawners of three coins";
    EXPECT_EQ(run.summary["coins"], 15) << "the autopilot drives through every coin";
    const auto& states = run.summary["states"];
    // Entry 2 is PreComplete and entry 3 is LevelComplete, so the difference is the wait between
    // them.
    EXPECT_NEAR(states[3]["t"].get<double>() - states[2]["t"].get<double>(), 5.0, 0.05)
        << "Desert level 1 waits 5 s before the level complete panel";

    const auto saved = nlohmann::json::parse(ReadAllText(dir / "GameData.json").value_or(""),
                                             nullptr, false);
    ASSERT_TRUE(saved.is_object()) << run.output;
    // Levels are counted from 0 in the saved data: 1 here means the second level.
    EXPECT_EQ(saved["UnlockedLevelIndex"]["_values"][0], 1) << "Desert level 2 unlocked";
    // The saved dictionaries are two parallel lists, so the key and the value at the same position
    // belong together.
    const auto& desertScores = saved["TotalStarScore"]["_values"][0]["LevelScore"];
    EXPECT_EQ(desertScores["_keys"][0], "Level_1");
    EXPECT_EQ(desertScores["_values"][0], 3) << "every coin picked up: three stars";
    EXPECT_EQ(saved["LevelToLoad"]["_values"][0], 1);
}

TEST(LevelRun, TheSummaryListsEachCheckpointCrossingOnce) {
    const auto run = RunHeadless("--level Desert:4 --car 2 --autopilot --max-seconds 36",
                                 FreshDataDir("checkpoint-run"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.summary["level"], "Desert:4");
    EXPECT_EQ(run.summary["car"], 2);
    // Stops the test on a wrong count, because the lines below read the first entry.
    ASSERT_EQ(run.summary["checkpoints"].size(), 1u) << run.summary.dump();
    EXPECT_EQ(run.summary["checkpoints"][0]["index"], 1);
    // Crossing times are counted from the start of the run and include the countdown, so a value
    // under 4 s would mean a crossing before play began.
    EXPECT_GT(run.summary["checkpoints"][0]["t"].get<double>(), 4) << "after the countdown";
    EXPECT_EQ(run.summary["result"], "LevelComplete");
}

TEST(LevelRun, ACoinMissedScoresNoStars) {
    // The finish is called early, with the car past the first spawner only.
    const auto dir = FreshDataDir("coin-missed");
    // The press calls the finish at 6 s, long before the car gets there, so the level completes
    // with most of the track undriven.
    const auto run = RunHeadless(
        "--level Desert:1 --autopilot --press GameManager.finish_state@6 --max-seconds 20", dir);
    ASSERT_EQ(run.summary["result"], "LevelComplete") << run.output;
    // These two checks make sure the run is the case meant: some coins were picked up, but not
    // all. With none or all of them the score below would prove something else.
    ASSERT_GT(run.summary["coins"], 0);
    ASSERT_LT(run.summary["coins"], run.summary["total_coins"]);
    const auto saved = nlohmann::json::parse(ReadAllText(dir / "GameData.json").value_or(""),
                                             nullptr, false);
    const auto& scores = saved["TotalStarScore"]["_values"][0]["LevelScore"]["_values"];
    // A level without stars may be saved as a score of 0 or have no entry, and both are accepted.
    // The empty check comes first so that a missing entry isn't read.
    EXPECT_TRUE(scores.empty() || scores[0] == 0) << saved["TotalStarScore"].dump();
}

TEST(LevelRun, ScriptedPausePausesTheLevel) {
    const auto run = RunHeadless("--level Beach:3 --press GameManager.pause_game@6 --ads none --max-seconds 9",
                                 FreshDataDir("pause"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(States(run.summary), (std::vector<std::string>{"CutScene", "GamePlay", "Paused"}));
    // The press takes effect within about a frame of the time it was given.
    EXPECT_NEAR(run.summary["states"][2]["t"].get<double>(), 6.0, 0.02);
    // Nothing resumes the level, so the result is the state the run was in when its time ran out.
    EXPECT_EQ(run.summary["result"], "Paused");
}

TEST(LevelRun, NextOnTheCompletePanelCreditsTheLevelAndLoadsTheNextOne) {
    const auto dir = FreshDataDir("next-level");
    // The first press at 23 s comes once the complete panel is up; the second, half a second
    // later, finds level 2 already loading or running and must have no effect.
    const auto run = RunHeadless(
        "--level Desert:1 --autopilot --press LevelCompletePanel.NextButton@23 "
        "--press LevelCompletePanel.NextButton@23.5 --max-seconds 24",
        dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The second CutScene belongs to level 2. A second press that worked would add a third.
    EXPECT_EQ(States(run.summary), (std::vector<std::string>{"CutScene", "GamePlay", "PreComplete",
                                                             "LevelComplete", "CutScene"}))
        << "Next starts level 2 at once, and a second press is no second level";
    // The same level without Next, in its own folder and ended at 23 s, gives the cash that
    // completing it pays by itself.
    const auto finished = RunHeadless("--level Desert:1 --autopilot --max-seconds 23",
                                      FreshDataDir("finished-level"));
    EXPECT_GE(finished.summary["cash"].get<int>(), 100 + 500)
        << "a new player's 100, the challenge points and the coins";
    // Equal cash in both runs shows that the reward is paid on completion and that Next adds
    // nothing to it.
    EXPECT_EQ(run.summary["cash"], finished.summary["cash"]) << "credited once, Next or not";
    const auto& scenes = run.summary["scenes"];
    // One entry for the first load and one for the reload; both levels use the same scene, so the
    // name alone can't tell them apart.
    ASSERT_EQ(scenes.size(), 2u) << run.summary.dump();
    EXPECT_EQ(scenes[0]["scene"], "Gameplay");
    EXPECT_EQ(scenes[1]["scene"], "Gameplay");
    EXPECT_NEAR(scenes[1]["t"].get<double>(), 23.0, 0.02);
    // The log line gives the number of the level that was started, which the scene list doesn't.
    EXPECT_NE(run.output.find("levelStart: Level_Start_2"), std::string::npos) << run.output;
}

TEST(LevelRun, APressCarriesItsValue) {
    const auto run = RunHeadless(
        "--level Desert:1 --press Inputs.gas_input=true@4 --max-seconds 25", FreshDataDir("gas"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.summary["result"], "LevelComplete") << "gas held from 4 s drives to the finish";

    const auto dir = FreshDataDir("bad-press-value");
    // A value can be wrong in three ways: missing where one is needed, of the wrong kind, or given
    // to an operation that takes none. Each has to be refused with a message naming the operation
    // and what was passed.
    struct {
        const char* press;
        const char* message;
    } const refused[] = {
        {"Inputs.gas_input@1", "Inputs.gas_input takes a flag (true or false), not no value"},
        {"Inputs.gas_input=yes@1", "Inputs.gas_input takes a flag (true or false), not \"yes\""},
        {"GameManager.pause_game=true@1", "GameManager.pause_game takes no value, not \"true\""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.press);
        const auto bad = RunHeadless(std::string("--level Desert:1 --max-seconds 1 --press ") +
                                         c.press, dir);
        // Bad press values have their own expected exit code, 2, while other refusals in these
        // tests just have to be non-zero.
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_NE(bad.output.find(c.message), std::string::npos) << bad.output;
    }
}

TEST(LevelRun, GameplaySceneStartsTheSavedLevel) {
    const auto dir = FreshDataDir("saved-level");
    // This short run exists to save City level 2 as the level to load; the next run names no level
    // and must find it in the same folder.
    ASSERT_EQ(RunHeadless("--level City:2 --max-seconds 0.1", dir).exitCode, 0);
    const auto run = RunHeadless("--scene Gameplay --max-seconds 0.1", dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("levelStart: Level_Start_2"), std::string::npos) << run.output;
}

TEST(LevelRun, BadLevelsAndPressesAreRefusedOrLogged) {
    const auto dir = FreshDataDir("bad-level");
    // These are refused: an unknown environment, level numbers just outside 1 to 10, a level
    // together with a scene, a press without a component, and a press time that isn't a number.
    for (const char* args : {"--level Moon:1", "--level Desert:0", "--level Desert:11",
                             "--level Desert:1 --scene MainMenu", "--press pause_game@1",
                             "--press GameManager.pause_game@later"})
        EXPECT_NE(RunHeadless(std::string(args) + " --max-seconds 0.1", dir).exitCode, 0) << args;

    // This press is well formed, so the run starts. That no such component is active shows up when
    // the press falls due at 0.5 s, and is logged without failing the run.
    const auto run =
        RunHeadless("--level Desert:1 --press Nobody.pause_game@0.5 --max-seconds 1", dir);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("no active Nobody"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace sc::test
