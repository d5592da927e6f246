/*
 * Checks the shared random generator in two ways: exact numbers for fixed states, and limits that
 * hold over many draws. All draws advance one global state, so each test first sets a seed or
 * state, and the order of calls within a test is part of what it expects.
 */
#include "platform/engine/random.h"

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sc {
namespace {

// Each call moves the shared generator on, so two calls in a row give different parts of the
// stream.
std::vector<int> Draws(int count, int min, int max) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::Range(min, max));
    return values;
}

// Replays and ghosts recorded on any machine must draw these same numbers.
TEST(Random, SeededStreamIsFixedAcrossPlatforms) {
    // The generator is xoshiro128**: its published first outputs from the state {1, 2, 3, 4}
    // are 11520, 0, 5927040, of which value() keeps the top 24 bits.
    Random::SetState({{1, 2, 3, 4}});
    // 11520 >> 8 is 45. The divisor is 2^24 - 1, the largest 24-bit number, so value() can reach
    // exactly 1.
    EXPECT_EQ(Random::value(), (11520 >> 8) / 16777215.0f);
    EXPECT_EQ(Random::value(), 0.0f);
    EXPECT_EQ(Random::value(), (5927040 >> 8) / 16777215.0f);

    Random::InitState(2024);
    // These numbers pin both the seeding and the mapping to a range. The two checks that follow
    // continue the same stream, so an added or removed draw would shift them.
    EXPECT_THAT(Draws(8, 0, 100), testing::ElementsAre(12, 31, 78, 3, 73, 72, 83, 7));
    EXPECT_EQ(Random::value(), 0.877391756f);
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), 4.0798893f);
}

TEST(Random, StateRestoresTheSameDraws) {
    Random::InitState(7);
    // One draw first, so the saved state lies inside the stream rather than at its seed.
    Random::Range(0, 10);
    const Random::State saved = Random::state();
    const auto first = Draws(20, 0, 1000);
    const Quat firstRotation = Random::rotation();
    Random::SetState(saved);
    EXPECT_EQ(Draws(20, 0, 1000), first);
    // Holds just because the same 20 draws come before it as in the first run.
    EXPECT_EQ(Random::rotation(), firstRotation);

    Random::InitState(8);
    EXPECT_NE(Draws(20, 0, 1000), first);

    Random::SetState(Random::State{});  // a blank state must not get stuck on zeros
    const auto values = Draws(20, 0, 1000);
    EXPECT_GT(std::set<int>(values.begin(), values.end()).size(), 1u);
}

TEST(Random, IntegerRangesExcludeTheUpperBound) {
    struct Case {
        int min, max;
        std::set<int> all;  // every value that may come out, all of which appear in 500 draws
    };
    // The first bound is included and the second excluded, also when reversed: {10, 7} gives 10, 9
    // and 8. Equal bounds return that value.
    const Case cases[] = {
        {0, 4, {0, 1, 2, 3}}, {-2, 1, {-2, -1, 0}}, {5, 5, {5}}, {10, 7, {8, 9, 10}}, {3, 4, {3}}};
    Random::InitState(1);
    for (const auto& c : cases) {
        const auto values = Draws(500, c.min, c.max);
        EXPECT_EQ(std::set<int>(values.begin(), values.end()), c.all) << c.min << ".." << c.max;
    }
    // The width of this range, 2^32 - 1, does not fit in an int, so computing it as max - min in
    // int would overflow.
    for (const int v : Draws(100, INT_MIN, INT_MAX)) EXPECT_LT(v, INT_MAX);
}

TEST(Random, ContinuousDrawsStayInTheirShapes) {
    Random::InitState(3);
    // Each starts at the opposite end, so the first draws replace them.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::value();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        // Unlike the integer form, the float range may return its upper bound.
        ASSERT_LE(f, 3.0f);
        ASSERT_LE(SqrMagnitude(Random::insideUnitSphere()), 1.0f);
        ASSERT_NEAR(Magnitude(Random::onUnitSphere()), 1.0f, 1e-5f);
        const Vec2 c = Random::insideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        ASSERT_NEAR(glm::length(Random::rotation()), 1.0f, 1e-5f);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    // Staying in range is not enough: 2000 draws must also come close to both ends.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

}  // namespace
}  // namespace sc
