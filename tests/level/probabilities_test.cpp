/*
 * Checks how a draw from 1 to 100 picks an entry from a list of weights, and when percent and
 * one-in-N chances succeed. The weighted choices are given their draw, so their results are the
 * same on every run. The chances are drawn at random as well, but just for odds whose outcome is
 * certain. Each test creates an Engine before the objects, log lines and random numbers it uses.
 */
#include "level/probabilities_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace sc {
namespace {

// One row of the tables used by both the percent and the rarity test.
struct Draw {
    std::vector<float> weights;
    int draw;      ///< 1..100
    int expected;  ///< index, or -1
};

TEST(WeightedChoice, PercentWeightsPickTheFirstRunningSumThatCoversTheDraw) {
    Engine engine;
    Log::Capture log;
    ProbabilitiesController& choice = GameObject::Create().AddComponent<ProbabilitiesController>();
    // Weights 30, 30, 40 have the running sums 30, 60, 100, so draw 30 still belongs to the first
    // entry and 31 to the second. Weights 20, 20 end at 40, which leaves draw 41 without an entry.
    // Weights 50, 60 pass 100 and are refused as a whole, even for draw 1. That row has to stay
    // last, because the check on cumulativeProbability reads the sums it leaves behind.
    const std::vector<Draw> cases = {
        {{30, 30, 40}, 1, 0},   {{30, 30, 40}, 30, 0}, {{30, 30, 40}, 31, 1}, {{30, 30, 40}, 60, 1},
        {{30, 30, 40}, 61, 2},  {{30, 30, 40}, 100, 2}, {{20, 20}, 40, 1},    {{20, 20}, 41, -1},
        {{}, 1, -1},            {{50, 60}, 1, -1},
    };
    for (const Draw& c : cases)
        EXPECT_EQ(choice.GetItemByProbability(c.weights, c.draw), c.expected)
            << "draw " << c.draw << " of " << c.weights.size() << " weights";
    EXPECT_EQ(log.lines(Log::Level::Error).size(), 1u) << "weights 50, 60 pass 100 and say so";
    EXPECT_EQ(log.lines(Log::Level::Error)[0], "Probabilities exceed 100%");
    EXPECT_EQ(choice.cumulativeProbability, (std::vector<float>{50, 110}))
        << "the sums so far, the one past 100 included";
}

TEST(WeightedChoice, RarityWeightsAreRelativeAndEveryDrawFindsAnEntry) {
    Engine engine;
    ProbabilitiesController& choice = GameObject::Create().AddComponent<ProbabilitiesController>();
    // Weights 1, 1, 2 add up to 4 and are scaled to the sums 25, 50, 100. When all weights are
    // zero nothing can be chosen.
    const std::vector<Draw> cases = {
        {{1, 1, 2}, 1, 0},   {{1, 1, 2}, 25, 0},  {{1, 1, 2}, 26, 1}, {{1, 1, 2}, 50, 1},
        {{1, 1, 2}, 51, 2},  {{1, 1, 2}, 100, 2}, {{0, 0}, 50, -1},   {{}, 1, -1},
        // A third each: the last sum rounds a hair below 100, and the draw 100 still finds one.
        {{1, 1, 1}, 100, 2}, {{3, 0}, 100, 0},
    };
    for (const Draw& c : cases)
        EXPECT_EQ(choice.GetItemByProbabilityRarity(c.weights, c.draw), c.expected)
            << "draw " << c.draw;
    choice.MakeCumulativeByProbabilityRarity({1, 1, 2});
    EXPECT_EQ(choice.cumulativeByRarity, (std::vector<float>{25, 50, 100}));
    EXPECT_EQ(ProbabilitiesController::GetprobabilityByRarityModifer({0, 0}), 0) << "no NaN";
}

TEST(WeightedChoice, PercentDrawsAndOneInChances) {
    Engine engine;
    Log::Capture log;
    EXPECT_TRUE(ProbabilitiesController::ValidateItemProbability(50, 50));
    // The chance includes its own value: a draw of 50 passes at 50 percent and 51 does not.
    EXPECT_FALSE(ProbabilitiesController::ValidateItemProbability(50, 51));
    EXPECT_EQ(log.lines().back(), "Validating probability 50 : rnd = 51") << "a whole number";
    Random::InitState(7);
    // The loop uses certain odds, so no draw among the 200 may change an answer.
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(ProbabilitiesController::ValidateItemProbability(100));
        EXPECT_FALSE(ProbabilitiesController::ValidateItemProbability(0));
        EXPECT_TRUE(ProbabilitiesController::OneInProbability(1));
        EXPECT_FALSE(ProbabilitiesController::ChanceInProbability(10, 0));
        EXPECT_FALSE(ProbabilitiesController::OneInProbability(0)) << "an empty range is no chance";
        EXPECT_FALSE(ProbabilitiesController::ChanceInProbability(-3, 5));
    }
}

}  // namespace
}  // namespace sc
