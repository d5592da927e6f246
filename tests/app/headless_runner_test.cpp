/*
 * Runs the headless binary as a separate process and checks its general contract: exit codes, the
 * summary file, scene choice, flags and repeatable physics. The scene tests use the test assets
 * and not the game's own. Runs that are compared get separate data folders, so nothing saved by
 * one can affect the other.
 */
#include <gtest/gtest.h>

#include "headless_run.h"

namespace sc::test {
namespace {

// The path is quoted because the arguments pass through a shell. The trailing space lets further
// flags be appended.
const std::string kTestAssets = std::string("--assets '") + STUNTCAR_TEST_ASSETS + "' ";
// Built from the constant above, which has to stay defined first.
const std::string kPlayground = kTestAssets + "--scene Playground ";

TEST(HeadlessRunner, SummaryCountsFramesAndSimulatedTime) {
    const auto run = RunHeadless(kPlayground + "--frame-dt 0.02 --max-seconds 3",
                                 FreshDataDir("summary"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.summary.is_object()) << run.output;
    // 3 s at 0.02 s a frame is 3 / 0.02 = 150 frames.
    EXPECT_EQ(run.summary["frames"], 150);
    EXPECT_NEAR(run.summary["sim_seconds"].get<double>(), 3.0, 1e-9);
    EXPECT_EQ(run.summary["scene"], "Playground");
    EXPECT_GE(run.summary["wall_seconds"].get<double>(), 0.0);
}

TEST(HeadlessRunner, IdenticalRunsGiveIdenticalBodyStates) {
    const std::string args = kPlayground + "--seed 7 --max-seconds 4";
    const auto first = RunHeadless(args, FreshDataDir("determinism-a"));
    const auto second = RunHeadless(args, FreshDataDir("determinism-b"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(first.summary["body_state_hash"], second.summary["body_state_hash"]);

    // Guards the check above: a hash that stayed constant would also make two equal runs match.
    const auto shorter = RunHeadless(kPlayground + "--seed 7 --max-seconds 1",
                                     FreshDataDir("determinism-c"));
    EXPECT_NE(shorter.summary["body_state_hash"], first.summary["body_state_hash"])
        << "the props are still moving after one second: the hash must see it";
}

TEST(HeadlessRunner, SceneByNameOrIndexAndUnknownScene) {
    const auto byIndex = RunHeadless(kTestAssets + "--scene 0 --max-seconds 0.1",
                                     FreshDataDir("scene-index"));
    EXPECT_EQ(byIndex.summary["scene"], "Playground");
    const auto unknown = RunHeadless(kTestAssets + "--scene Moon --max-seconds 0.1",
                                     FreshDataDir("scene-unknown"));
    // An unknown scene must fail the run and be named in the output, so a mistyped name can be
    // found.
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.output.find("Moon"), std::string::npos) << unknown.output;
}

TEST(HeadlessRunner, HelpAndBadFlags) {
    // One folder can serve every run here, because RunHeadless removes the old summary before it
    // starts.
    const auto dir = FreshDataDir("flags");
    const auto help = RunHeadless("--help", dir);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--headless", "--frame-dt", "--seed", "--data-dir", "--scene",
                             "--max-seconds", "--summary"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    // A negative frame time is a known flag with a bad value; the next line tests a flag that
    // doesn't exist.
    EXPECT_NE(RunHeadless("--frame-dt -1", dir).exitCode, 0);
    EXPECT_NE(RunHeadless("--no-such-flag", dir).exitCode, 0);
}

}  // namespace
}  // namespace sc::test
