/*
 * Checks the step that counts a shown figure up to its target, and the sums of a level's reward.
 * The step depends only on its arguments, so one helper repeats it at a fixed frame rate and
 * counts the frames.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/count_up.h"
#include "core/level_reward.h"

namespace sc::test {
namespace {

// Frames a count-up from 0 to the target takes at a fixed frame rate.
int FramesToCount(int target, double framesPerSecond) {
    int value = 0, frames = 0;
    // The limit ends the loop if a step ever stops advancing, so the test fails instead of
    // hanging.
    while (value < target && frames < 1000000) {
        value = CountUpStep(value, target, static_cast<float>(1 / framesPerSecond));
        ++frames;
    }
    EXPECT_EQ(value, target) << "the count-up ends on its target";
    return frames;
}

TEST(CountUp, EndsOnItsTargetAtAnyFrameRate) {
    // 200 / 60 rounds down to 3 a frame, and 500 / 3 needs 167 frames, the last one cut short at
    // the target.
    EXPECT_EQ(FramesToCount(500, 60), 167) << "3 a frame at 60 frames per second";
    EXPECT_EQ(FramesToCount(500, 240), 500) << "200/240 rounds down to 0: at least 1 a frame";
    EXPECT_EQ(FramesToCount(500, 1000), 500);
    EXPECT_EQ(FramesToCount(1000, 1000), 1000);
}

TEST(CountUp, NeverPassesTheTargetNorStallsOnStrangeFrameTimes) {
    EXPECT_EQ(CountUpStep(490, 500, 1), 500) << "a long frame stops at the target";
    EXPECT_EQ(CountUpStep(0, 500, 1e30f), 500) << "no overflow";
    EXPECT_EQ(CountUpStep(10, 500, 0), 11) << "a frame of no time still counts";
    EXPECT_EQ(CountUpStep(10, 500, -1), 11);
    // Zero, negative and NaN frame times all fall back to the smallest step of 1.
    EXPECT_EQ(CountUpStep(10, 500, std::numeric_limits<float>::quiet_NaN()), 11);
    EXPECT_EQ(CountUpStep(700, 500, 0.1f), 500) << "a value past its target shows the target";
}

TEST(LevelRewardFigures, FiftyForEachCoinAndFlipAndFiveHundredForTheFinish) {
    // The fields are front flips, back flips, coins and whether the level was finished.
    // collected() counts coins alone, 4 × 50 = 200; the flip's 50 enters only in total().
    const LevelReward finished{1, 0, 4, true};
    EXPECT_EQ(finished.collected(), 200);
    EXPECT_EQ(finished.challenge(), 500);
    EXPECT_EQ(finished.total(), 750) << "4 coins and a front flip: 50 x 5 + 500";
    const LevelReward failed{0, 1, 2, false};
    EXPECT_EQ(failed.challenge(), 0);
    EXPECT_EQ(failed.total(), 150) << "a failed level: 2 coins and a back flip, no challenge";
}

}  // namespace
}  // namespace sc::test
