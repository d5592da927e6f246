// Spikes, explosive barrels, breaking structures and objects kept across scene loads.

#include <vector>

#include <gtest/gtest.h>

#include "hazard_pieces.h"
#include "hazards/blast.h"
#include "hazards/destroy_things.h"
#include "hazards/immortifier.h"
#include "hazards/spikes.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sc::test {
namespace {

// Assumes a counter that starts at 3 and goes down: one fail leaves 2, and 3 - 2 reports 1.
int FailsReported() { return 3 - GameManager::Instance->fail_counter; }

TEST(Spikes, SoundInTheOpeningAndInPlaySkipOtherStatesAndStopForGoodOnLevelFail) {
    TestTrack track(0);
    Spikes& spikes = *Piece("spike_roller", Vec3(0, 0.8f, 300)).GetComponent<Spikes>();
    // One frame lets the component start, which schedules the repeating sound.
    track.RunFor(GameplayWorld::kFrame);
    EXPECT_TRUE(spikes.IsInvoking("PlaySpikeSound"));
    struct Case { GameState state; long sounds; bool scheduled; };
    long played = GameplaySoundsPlayed("Rollers_Movement");
    // The order matters, since all cases share one object. LevelFail cancels the schedule, so the
    // last case, back in GamePlay, still sounds when called by hand but is no longer scheduled.
    for (const Case& c : std::vector<Case>{{GameState::GamePlay, 1, true},
                                           {GameState::CutScene, 1, true},
                                           {GameState::Paused, 0, true},
                                           {GameState::PreFail, 0, true},
                                           {GameState::Respawn, 0, true},
                                           {GameState::LevelFail, 0, false},
                                           {GameState::GamePlay, 1, false}}) {
        SCOPED_TRACE(EnumName(c.state));
        // The state is written straight to the field and the method called directly, so no case
        // has to wait for the timer.
        GameManager::Instance->_currentGameState = c.state;
        spikes.PlaySpikeSound();
        EXPECT_EQ(GameplaySoundsPlayed("Rollers_Movement") - played, c.sounds);
        // The count runs on over the whole test, so each case moves the baseline and compares only
        // its own sounds.
        played = GameplaySoundsPlayed("Rollers_Movement");
        EXPECT_EQ(spikes.IsInvoking("PlaySpikeSound"), c.scheduled);
    }
}

TEST(Blast, ACarDrivingIntoABarrelIsBlownUpAndOfferedTheRespawn) {
    TestTrack track(0);
    GameObject& barrel = Piece("barrel_blast", Vec3(0, 0, 40));
    Blast& blast = *barrel.GetComponent<Blast>();
    track.controls().gas_input(true);
    ASSERT_TRUE(track.world.RunUntilState(GameState::Respawn, 8));
    EXPECT_TRUE(blast.blastobj->activeSelf()) << "the explosion shows";
    EXPECT_FALSE(blast.rig->isKinematic());
    EXPECT_EQ(blast.rig->transform().parent(), nullptr) << "the barrel flies loose";
    EXPECT_EQ(blast.fmod_sound_name, "Barrel_Blast");
    EXPECT_EQ(GameplaySoundsPlayed("Barrel_Blast"), 1);
    EXPECT_EQ(FailsReported(), 1) << "one fail, through the car's own rule";
    EXPECT_TRUE(track.collisions().IsCarDestroyed);
    // PreFail is over once Respawn is reached, so it is looked up in the recorded states and not
    // in the current one.
    const auto states = track.states();
    EXPECT_NE(std::find(states.begin(), states.end(), GameState::PreFail), states.end())
        << "a blast waits in PreFail";

    // Every entry blasts again; the loose barrel goes with the level that held it.
    blast.OnTriggerEnter(*track.car().gameObject().GetComponent<Collider>());
    // The total covers the crash and the call by hand: 1 + 1 = 2.
    EXPECT_EQ(GameplaySoundsPlayed("Barrel_Blast"), 2);
    // The barrel body has no parent any more, so destroying the piece would not take it along as a
    // child; the reference shows whether it goes all the same.
    const Ref<GameObject> loose(blast.rig->gameObject());
    Destroy(barrel);
    // Gives the destruction a frame to take effect before the reference is read.
    track.RunFor(GameplayWorld::kFrame);
    EXPECT_FALSE(loose);
}

TEST(DestroyThings, TheCarBreaksTheBridgeWhichStandsAgainAfterTheRespawn) {
    TestTrack track(0, GameplayEnvironment::Desert, {.longRoad = false});
    // Centre and size leave a gap: the approach covers z 100 ± 50, up to 150, and the far side 300
    // ± 138, from 162. Both have their top at y 0, so the bridge is the only way across.
    track.Box("Approach", "Road", Vec3(0, -0.5f, 100), Vec3(12, 1, 100));
    track.Box("FarSide", "Road", Vec3(0, -0.5f, 300), Vec3(12, 1, 276));
    GameObject& bridge = Piece("breaking_bridge", Vec3(0, 0, 162));
    DestroyThings& breaker = *bridge.GetComponent<DestroyThings>();
    GameObject& plank = *breaker.todestory[0];
    // Copied before the break, as the reference for both the fall and the return.
    const Vec3 standing = plank.transform().position();
    track.controls().gas_input(true);
    ASSERT_TRUE(track.RunUntil([&] { return breaker.broken(); }, 8));
    track.RunFor(0.5);
    // Kept to the end of the test: the respawn must make this same body kinematic again, not
    // remove or replace it.
    Rigidbody* body = plank.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_GT(Distance(plank.transform().position(), standing), 0.5f) << "the planks break loose";
    EXPECT_EQ(GameplaySoundsPlayed("WoodRamp_Broken"), 1);

    // A second break while already broken: the sound plays again, but the plank must not gain
    // another body or collider.
    breaker.Break();
    EXPECT_EQ(plank.GetComponents<Rigidbody>().size(), 1u) << "one body however often it breaks";
    EXPECT_EQ(plank.GetComponents<Collider>().size(), 1u);
    EXPECT_EQ(GameplaySoundsPlayed("WoodRamp_Broken"), 2);

    // The fail is reported by hand, so the test need not wait for the car to fall.
    GameManager::Instance->ReduceFailCounter(FailType::FallFromRamp);
    ASSERT_TRUE(track.world.RunUntilState(GameState::Respawn, 3));
    track.controls().RespawnPlayer();
    // No frame runs after RespawnPlayer, so the planks must be back by the time that call returns.
    EXPECT_FALSE(breaker.broken());
    EXPECT_LT(Distance(plank.transform().position(), standing), 1e-4f) << "back in place";
    EXPECT_TRUE(body->isKinematic()) << "held still until the next break";
}

TEST(Immortifier, TheFirstCopyOutlivesSceneLoadsAndLaterCopiesGo) {
    TestTrack track(0);
    GameObject& first = GameObject::Create("Keeper");
    first.AddComponent<Immortifier>();
    GameObject& second = GameObject::Create("Keeper");
    second.AddComponent<Immortifier>();
    // Plain references would dangle once an object is destroyed; these turn empty instead and can
    // be tested.
    const Ref<GameObject> kept(first), copy(second);
    track.world.engine.scenes().LoadScene(3);
    track.RunFor(GameplayWorld::kFrame);
    EXPECT_TRUE(kept) << "kept across the scene load";
    EXPECT_FALSE(copy) << "a later copy of the same object goes";
}

}  // namespace
}  // namespace sc::test
