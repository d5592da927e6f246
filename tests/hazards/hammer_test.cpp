// Hammers: the random playback speed, the vertical hammer frozen until triggered (at once in the
// Desert), hit by the car and rewound on respawn, and which hammers sound.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "hazard_pieces.h"
#include "hazards/hammer.h"
#include "hazards/hammer_trigger.h"
#include "platform/animation/animator.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace sc::test {
namespace {

using Env = GameplayEnvironment;

// Besides plain ranges the table feeds in equal, reversed, negative and NaN bounds. Reversed
// bounds 2..0.5 must act like 0.5..2, a lower bound of -1 must let nothing below 0 out, and a NaN
// bound must give exactly 1.
TEST(Hammer, PlaybackSpeedIsDrawnBetweenTheBoundsAndNeverNegative) {
    struct Case { float min, max, lo, hi; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : std::vector<Case>{{1.5f, 1.5f, 1.5f, 1.5f},
                                           {0.5f, 2, 0.5f, 2},
                                           {2, 0.5f, 0.5f, 2},
                                           {-1, 0.5f, 0, 0.5f},
                                           {nan, 2, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        // The fixed seed makes the draws repeatable, so the spread check below cannot fail by
        // chance on some runs.
        Random::InitState(7);
        Log::Capture quiet;
        // Both start outside every expected range, so the first draw replaces them. If every draw
        // were NaN they would stay as they are, and the spread of -2e9 would fail the last check.
        float seenLo = 1e9f, seenHi = -1e9f;
        for (int i = 0; i < 400; ++i) {
            const float speed = Hammer::RandomPlaybackSpeed(c.min, c.max);
            seenLo = std::min(seenLo, speed);
            seenHi = std::max(seenHi, speed);
        }
        EXPECT_GE(seenLo, c.lo);
        EXPECT_LE(seenHi, c.hi);
        // For 0.5..2 the draws must span at least 1.35; for equal bounds a span of 0 is enough.
        EXPECT_GE(seenHi - seenLo, (c.hi - c.lo) * 0.9f) << "the draws spread over the range";
    }
}

// The track is built without starting the level, so the hammer and its zone can be placed and
// linked before Begin. The zone at z 42 lies 18 units short of the hammer at z 60, so the car
// reaches it first.
struct HammerScene {
    explicit HammerScene(Env env) : track(0, env, {.begin = false}) {
        hammer = Piece("hammer_vertical", Vec3(0, 9.6f, 60)).GetComponent<Hammer>();
        GameObject& zone = Piece("hammer_trigger", Vec3(0, 4, 42));
        zone.GetComponent<HammerTrigger>()->hammer = hammer;
        track.Begin();
    }
    Animator& animator() { return *hammer->_animator; }
    std::string_view state() { return animator().currentState(); }

    TestTrack track;
    Hammer* hammer = nullptr;
};

TEST(Hammer, AVerticalHammerWaitsForItsTriggerHitsTheCarAndIsRewoundOnRespawn) {
    HammerScene scene(Env::Beach);
    scene.track.RunFor(1);
    EXPECT_TRUE(scene.animator().enabled()) << "running from the level start";
    EXPECT_EQ(scene.state(), "Raised") << "outside the Desert it waits for its trigger";

    scene.track.controls().gas_input(true);
    ASSERT_TRUE(scene.track.RunUntil([&] { return scene.hammer->dropped(); }, 8));
    // The hit is timed from the drop and not from the start of the drive: the knock must follow
    // within 1 s, although the wait below allows 2.
    const double dropped = Time::time();
    scene.track.RunFor(0.05);
    EXPECT_EQ(scene.state(), "Drop");
    ASSERT_TRUE(scene.track.RunUntil([&] { return scene.track.body().velocity().y > 3; }, 2))
        << "the dropping hammer knocks the car up and forward";
    EXPECT_LT(Time::time() - dropped, 1.0);
    EXPECT_GE(GameplaySoundsPlayed("Hammer_Hits"), 1) << "the drop's clip calls the hit sound";

    // The fail is reported by hand, and the Respawn state has to be reached before RespawnPlayer
    // is called.
    GameManager::Instance->ReduceFailCounter(FailType::FallFromRamp);
    ASSERT_TRUE(scene.track.world.RunUntilState(GameState::Respawn, 2));
    scene.track.controls().RespawnPlayer();
    // After 0.1 s the rise is still playing; the 2 s further down let it run out into Raised.
    scene.track.RunFor(0.1);
    EXPECT_EQ(scene.state(), "Rise") << "rewound on respawn";
    EXPECT_FALSE(scene.hammer->dropped());
    scene.track.RunFor(2);
    EXPECT_EQ(scene.state(), "Raised");

    // A respawn with the hammer raised leaves it be.
    scene.track.controls().RespawnPlayer();
    scene.track.RunFor(0.1);
    EXPECT_EQ(scene.state(), "Raised");
    EXPECT_FALSE(scene.animator().IsTriggerPending("TriggerVerticalHammerReverse"))
        << "no reverse waiting to play the rise from the raised pose at the next drop";
}

TEST(Hammer, InTheDesertAVerticalHammerDropsWhenTheLevelStarts) {
    HammerScene scene(Env::Desert);
    // The gas is never pressed here, so the drop comes from the level start and not from the car
    // reaching the zone.
    scene.track.RunFor(1);
    EXPECT_TRUE(scene.hammer->dropped());
    EXPECT_EQ(scene.state(), "Drop");
}

TEST(Hammer, ABounceHammerSwingsFromTheStartAtItsDrawnSpeedAndMakesNoSound) {
    TestTrack track(0, Env::City, {.begin = false});
    Hammer& hammer = *Piece("hammer_swing", Vec3(0, 9.6f, 200)).GetComponent<Hammer>();
    // Set before Begin, so the draw has only one possible result and the speed can be compared
    // exactly.
    hammer.min_duration = hammer.max_duration = 1.25f;
    Animator& animator = *hammer.GetComponent<Animator>();
    track.RunFor(0.5);
    const float frozen = animator.stateTime();
    EXPECT_FALSE(animator.enabled()) << "frozen through the opening";
    track.Begin();
    track.RunFor(1);
    EXPECT_TRUE(animator.enabled());
    EXPECT_EQ(animator.speed, 1.25f) << "equal bounds give exactly that speed";
    EXPECT_GT(animator.stateTime(), frozen);
    // The hammer does have a sound name, so the silence checked below comes from its kind and not
    // from an empty field.
    EXPECT_EQ(hammer.f_mod_sound_name, "Hammer_Swing");
    const auto before = SoundManager::Instance->playedOneShots.size();
    hammer.PlayHammerSound();
    EXPECT_EQ(SoundManager::Instance->playedOneShots.size(), before) << "a bounce hammer is silent";
}

}  // namespace
}  // namespace sc::test
