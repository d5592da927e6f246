/*
 * Checks, without starting the game, that a replay survives the way to JSON text and back, that
 * unusable text is refused with an exact reason, and that a ghost is placed correctly between its
 * samples. Sample() builds the one full replay the tests share; the round trip compares it whole,
 * while the refusal cases cut or edit its text or use short texts of their own. Those edits search
 * for Sample()'s values in the form ToJson() writes them, so a change to either has to be carried
 * into the search strings.
 */
#include "app/replay.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

// Both the version written into the sample and the one the reader claims to be. They have to
// agree, or the round trip would be refused.
constexpr const char* kVersion = "1.2.3";

Replay Sample() {
    Replay replay;
    replay.gameVersion = kVersion;
    replay.seed = 42;
    replay.level = {GameplayEnvironment::Beach, 3};
    replay.car = 2;
    replay.frameDt = 1.0 / 60.0;
    // Not a round number, so that it only comes back equal if the text keeps all the digits of a
    // double.
    replay.seconds = 20.000000000000146;
    replay.steps = 1000;
    // The steps never go back, run from 0 to the total of 1000 and may repeat, as the first two
    // do. The entry with None is a respawn: the file gives it a "respawn" key in place of a
    // control.
    replay.events = {{0, DrivingControl::Gas, true},
                     {0, DrivingControl::BackLean, true},
                     {310, DrivingControl::BackLean, false},
                     {500, DrivingControl::None, true},
                     {1000, DrivingControl::Gas, false}};
    // The hash is kept as text: this one is 2^64 - 1, which a JSON reader that holds numbers as
    // doubles would round.
    replay.expect = ReplayExpect{"LevelComplete", 2, 3, "18446744073709551615"};
    // Two poses half a second apart. The rotations are written w first: none at the start, then
    // half a turn about the y axis.
    replay.ghost = GhostTrack{0.5, 0.9, {{Vec3(0, 1, 2), Quat(1, 0, 0, 0)},
                                         {Vec3(0, 1, 4), Quat(0, 0, 1, 0)}}};
    return replay;
}

TEST(Replay, RoundTripsExactlyWithOrWithoutWhatTheRunProduced) {
    Replay unstamped = Sample();
    unstamped.expect.reset();
    Replay noCar = Sample();
    // An expect that is present but left at its defaults, which is not the same as none at all.
    noCar.expect = ReplayExpect{};
    for (const Replay& replay : {Sample(), unstamped, noCar}) {
        std::string problem;
        const auto back = Replay::FromJson(replay.ToJson(), kVersion, problem);
        ASSERT_TRUE(back) << problem;
        EXPECT_EQ(*back, replay);
    }
    std::string problem;
    // An empty version switches the version check off.
    EXPECT_TRUE(Replay::FromJson(Sample().ToJson(), "", problem)) << "a re-stamp takes any version";
}

TEST(Replay, AGhostIsPlacedBetweenItsTwoSamplesAndHeldBeforeAndAfterThem) {
    const Replay sample = Sample();
    // `sample` needs a name of its own: a reference into the result of Sample() would dangle after
    // this line.
    const GhostTrack& ghost = *sample.ghost;
    struct Case {
        double seconds;
        Vec3 position;
    } const cases[] = {{-1, {0, 1, 2}}, {0, {0, 1, 2}}, {0.25, {0, 1, 3}}, {0.5, {0, 1, 4}},
                       {7, {0, 1, 4}}};
    for (const Case& c : cases) {
        const GhostTrack::Pose pose = ghost.At(c.seconds);
        EXPECT_NEAR(glm::distance(pose.position, c.position), 0, 1e-5) << c.seconds;
    }
    // Halfway between no turn and half a turn is 90 degrees about y. The dot product of two unit
    // quaternions is 1 or -1 when they stand for the same rotation, hence the absolute value.
    EXPECT_NEAR(std::fabs(glm::dot(ghost.At(0.25).rotation, glm::angleAxis(glm::radians(90.0f),
                                                                             Vec3(0, 1, 0)))),
                1, 1e-5) << "halfway round";
}

TEST(Replay, DamagedTruncatedForeignOrUnknownFilesAreRefusedWithTheReason) {
    const std::string good = Sample().ToJson();
    // Replaces the first match only, so "pressed":true changes event 0. The leading quote matters
    // too: "coins":2 does not match inside "total_coins". A search text that is no longer there
    // fails the test by itself.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Some edits keep the JSON well formed to get past the parser: "expect":7,"x":{ moves the old
    // object under a key of its own. Others break an order or a range: step 5 follows step 310,
    // and 1001 is past the 1000 steps of the sample.
    struct Case {
        std::string text;
        std::string problem;
    } const cases[] = {
        {"", "not JSON, or cut short"},
        {good.substr(0, good.size() / 2), "not JSON, or cut short"},
        {good.substr(0, good.rfind(']')), "not JSON, or cut short"},
        {"[1,2,3]", "not a stuntcar replay"},
        {"{\"seed\":1}", "not a stuntcar replay"},
        {with("\"stuntcar_replay\":1", "\"stuntcar_replay\":2"),
         "replay form 2; this game reads form 1"},
        {with("\"1.2.3\"", "\"0.9.0\""), "recorded by stuntcar 0.9.0; this is stuntcar 1.2.3"},
        {with("\"Beach:3\"", "\"Moon:3\""), "there is no level \"Moon:3\""},
        {with("\"Beach:3\"", "\"Beach:0\""), "there is no level \"Beach:0\""},
        {with("\"car\":2", "\"car\":4"), "\"car\" must be a whole number from 0 to 3"},
        {with("\"car\":2", "\"car\":-1"), "\"car\" must be a whole number from 0 to 3"},
        {with("\"car\":2,", ""), "\"car\" is missing"},
        {with("\"seed\":42", "\"seed\":\"42\""),
         "\"seed\" must be a whole number from 0 to 4294967295"},
        {with("\"frame_dt\":0.016666666666666666", "\"frame_dt\":0"),
         "\"frame_dt\" must be a number from 0.0001 to 1"},
        {with("\"events\":[", "\"events\":{\"a\":["), "not JSON, or cut short"},
        {with("\"control\":\"Gas\"", "\"control\":\"Turbo\""),
         "event 0: \"Turbo\" is not a driving control"},
        {with("\"control\":\"Gas\"", "\"control\":\"None\""),
         "event 0: \"None\" is not a driving control"},
        {with("\"pressed\":true", "\"pressed\":1"), "event 0: \"pressed\" must be true or false"},
        {with("{\"step\":310", "{\"step\":-1"),
         "event 2: \"step\" must be a whole number from 0 to 1000"},
        {with("{\"step\":1000", "{\"step\":1001"),
         "event 4: \"step\" must be a whole number from 0 to 1000"},
        {with("{\"step\":500", "{\"step\":5"), "event 3: comes before the event ahead of it"},
        {with("\"respawn\":true", "\"respawn\":false"), "event 3: \"respawn\" must be true"},
        {with("\"expect\":{", "\"expect\":7,\"x\":{"), "\"expect\" must be an object"},
        {with("\"coins\":2", "\"coins\":-2"),
         "\"expect\": \"coins\" must be a whole number from 0 to 1000000"},
        {with("\"total_coins\":3,", ""), "\"expect\": \"total_coins\" is missing"},
        {with("\"result\":\"LevelComplete\"", "\"result\":6"),
         "\"expect\": \"result\" must be a text or null"},
        {with("\"poses\":[[0.0,1.0,2.0", "\"poses\":[[0.0,1.0"),
         "\"ghost\": pose 0 must be 7 numbers, x y z and a rotation"},
        {with("[0.0,1.0,4.0,0.0,0.0,1.0,0.0]", "[0.0,1.0,4.0,0.0,0.0,0.0,0.0]"),
         "\"ghost\": pose 1 must be 7 numbers, x y z and a rotation"},
        {with("\"poses\":[[0.0,1.0,2.0,1.0,0.0,0.0,0.0],", "\"poses\":[],\"x\":["),
         "\"ghost\": \"poses\" must be a list of 1 to 40000 poses"},
        {with("\"sample_seconds\":0.5", "\"sample_seconds\":0"),
         "\"ghost\": \"sample_seconds\" must be a number from 0.001 to 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        EXPECT_FALSE(Replay::FromJson(c.text, kVersion, problem));
        // Compared as a whole, so a change in the wording of a refusal has to be made here too.
        EXPECT_EQ(problem, c.problem);
    }
}

}  // namespace
}  // namespace sc
