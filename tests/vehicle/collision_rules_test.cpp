// The car's collision rules on the test track: roof blasts, falls onto "fail", the Desert-only
// press and rock rule, contacts with hazards, the finish, and the respawn.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "core/checkpoint_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "test_track.h"
#include "vehicle/user_vehicle_control.h"

namespace sc::test {
namespace {

using Env = GameplayEnvironment;

// Failures are read back from the countdown in fail_counter, which starts at 3: a counter of 2
// means one failure was reported. It goes through GameManager::Instance, so a TestTrack must exist
// when it is called.
int FailsReported() { return 3 - GameManager::Instance->fail_counter; }

// The full list of states is compared, so a skipped, repeated or reordered state fails the test as
// surely as a missing blast.
TEST(CollisionRules, ARoofLandingOnRoadFailsWithABlastOnce) {
    TestTrack track(0);
    track.Place(Vec3(0, 1.3f, 30), 180);  // on its roof, just above the road
    ASSERT_TRUE(track.world.RunUntilState(GameState::Respawn, 10));
    // One more second on the roof gives a second blast the chance to happen; the failure count
    // below must still be 1.
    track.RunFor(1);
    EXPECT_TRUE(track.collisions().IsCarDestroyed);
    EXPECT_TRUE(track.collisions().onetime);
    EXPECT_EQ(FailsReported(), 1) << "blown up once, however long it lies there";
    EXPECT_EQ(track.states(), (std::vector<GameState>{GameState::CutScene, GameState::GamePlay,
                                                      GameState::PreFail, GameState::Respawn}))
        << "a blast waits in PreFail before the respawn offer";
    EXPECT_EQ(track.car().smokeParticles[0]->emissionRate, 0) << "exhaust off on the wreck";
}

TEST(CollisionRules, ARoofOnAnythingButRoadIsNoBlast) {
    TestTrack track(0);
    // The crate's top is at y = 0.5 + 1 / 2 = 1, so placing the car at 2.3 gives the same 1.3 m as
    // over the road in the test above. Only the surface differs.
    track.Box("Crate", "Untagged", Vec3(0, 0.5f, 30), Vec3(12, 1, 10));
    track.Place(Vec3(0, 2.3f, 30), 180);
    track.RunFor(3);
    EXPECT_FALSE(track.collisions().IsCarDestroyed);
    EXPECT_EQ(FailsReported(), 0);
}

TEST(CollisionRules, AFallOntoFailOffersARespawnAtTheCheckpointWithCleanControls) {
    TestTrack track(1);
    // Read before the fall, so that the position after the respawn is compared with a value the
    // fall cannot have touched.
    const Vec3 checkpoint = CheckpointController::Instance->GetCheckPointPosition();
    // The volume reaches up to y = 2 and from z = 140 to 160; the car is dropped into it from y =
    // 8.
    track.Box("Water", "fail", Vec3(0, 1, 150), Vec3(12, 2, 20));
    // Gas and back lean are pressed before the fall and not released by the test, so the respawn
    // has held controls to clear.
    track.controls().gas_input(true);
    track.controls().back_flip(true);
    track.Place(Vec3(0, 8, 150));
    ASSERT_TRUE(track.world.RunUntilState(GameState::Respawn, 5));
    EXPECT_EQ(FailsReported(), 1);
    EXPECT_EQ(track.states(), (std::vector<GameState>{GameState::CutScene, GameState::GamePlay,
                                                      GameState::Respawn}))
        << "a fall goes straight to the respawn offer";
    EXPECT_FALSE(track.car().isCarOnTrack) << "derailed while the offer is up";
    const CollisionCheck& view = track.collisions();
    EXPECT_EQ(std::vector<float>({view.rot_temp_y, view.rot_temp_x, view.dis_temp,
                                  view.height_temp}),
              std::vector<float>({-130, 0, 30, 20}))
        << "the cinematic view";

    // Calls the respawn directly instead of going through a reward. The checks after it run
    // without stepping the world, so state, position, controls and camera view must all be reset
    // within this call.
    track.controls().RespawnPlayer();
    EXPECT_EQ(GameManager::Instance->GetGameState(), GameState::GamePlay);
    EXPECT_LT(glm::distance(track.position(), checkpoint), 1e-3f);
    EXPECT_FALSE(track.controls().forward || track.controls().back_lean_ispressing);
    EXPECT_EQ(track.controls().gas_value, 0);
    EXPECT_TRUE(track.car().isCarOnTrack);
    EXPECT_FALSE(track.car().disableBehaviour);
    EXPECT_EQ(std::vector<float>({view.rot_temp_y, view.rot_temp_x, view.dis_temp,
                                  view.height_temp}),
              std::vector<float>({-45, 0, 37.5f, 11}))
        << "the normal view";
    EXPECT_FALSE(track.collisions().IsCarDestroyed);
    // With the gas still acting, two seconds would carry the car well away from the checkpoint;
    // 0.6 m only leaves room for settling onto the wheels.
    track.RunFor(2);
    EXPECT_LT(glm::distance(track.position(), checkpoint), 0.6f) << "no control acts until pressed";
    EXPECT_EQ(FailsReported(), 1);
}

// The two Desert rows show that both tags wreck the car there; the Beach and City rows take one
// tag each and show that the same setup does nothing elsewhere.
TEST(CollisionRules, PressAndRockFromAboveWreckTheCarOnlyInTheDesert) {
    struct Case { Env env; const char* tag; bool wrecked; };
    for (const Case& c : std::vector<Case>{{Env::Desert, "HydraulicPress", true},
                                           {Env::Desert, "DestructiveRock", true},
                                           {Env::Beach, "HydraulicPress", false},
                                           {Env::City, "DestructiveRock", false}}) {
        SCOPED_TRACE(c.tag);
        TestTrack track(0, c.env);
        // The box spans y = 3.5 to 4.5, so its underside is above the car, which is placed at
        // 0.95.
        track.Box("Press", c.tag, Vec3(0, 4, 30), Vec3(12, 1, 6));
        track.Place(Vec3(0, 0.95f, 30));
        track.RunFor(0.5);
        EXPECT_EQ(track.collisions().IsCarDestroyed, c.wrecked);
        EXPECT_EQ(FailsReported(), 0) << "no failure is reported";
        // Together with the 0.5 s above this makes 1.7 s, enough for the one-second delay to run
        // out even if the wreck came late in the first step.
        track.RunFor(1.2);
        // Comparing two truth values covers both kinds of row: a wrecked car must have reached
        // PreComplete, and an unharmed one must not have.
        EXPECT_EQ(GameManager::Instance->GetGameState() == GameState::PreComplete, c.wrecked)
            << "the level completes a second later";
    }
}

// Each block has its own TestTrack, so the flags and failure count of one hazard cannot leak into
// the next.
TEST(CollisionRules, ContactsWithHazards) {
    {
        TestTrack track(0);
        track.Box("Spikes", "spike", Vec3(0, 1, 20), Vec3(12, 2, 1));
        track.controls().gas_input(true);
        // The result of RunUntil is not needed here: on a timeout the flag is still false and the
        // next expectation reports it.
        track.RunUntil([&] { return track.collisions().move; }, 5);
        EXPECT_TRUE(track.collisions().move) << "the camera eases from the spike on";
        // Driving forward is towards +z, so a negative z velocity means the spike reversed the car
        // rather than just slowing it.
        EXPECT_LT(track.body().velocity().z, 0) << "thrown back";
    }
    {
        TestTrack track(0);
        track.Box("Mine", "Derail", Vec3(0, 1, 20), Vec3(12, 2, 1));
        track.controls().gas_input(true);
        track.RunUntil([&] { return track.collisions().IsCarDestroyed; }, 5);
        EXPECT_TRUE(track.collisions().IsCarDestroyed);
        EXPECT_EQ(FailsReported(), 1);
        EXPECT_TRUE(track.world.RunUntilState(GameState::PreFail, 1)) << "a blast";
    }
    {
        TestTrack track(0);
        // The tag is Untagged, so the object's name is what sets this hammer apart from a plain
        // box.
        track.Box("HammerVertical", "Untagged", Vec3(0, 1, 20), Vec3(12, 2, 1));
        track.controls().gas_input(true);
        // The down force comes back about a second after an impulse, so the run stops at the first
        // moment it is 0 instead of looking after a fixed time.
        track.RunUntil([&] { return track.car().DownForce == 0; }, 5);
        EXPECT_EQ(track.car().DownForce, 0) << "the hammer's impulse suspends the down force";
        EXPECT_FALSE(track.collisions().IsCarDestroyed);
    }
}

// Two finish objects stand 5 m apart, a trigger tagged "Finish" and a solid wall tagged "finish",
// which covers both spellings and both kinds of contact in one drive.
TEST(CollisionRules, TheFinishCompletesTheLevelOnceAndAWreckFinishesNothing) {
    TestTrack track(0);
    GameObject& finish = track.Box("Finish", "Finish", Vec3(0, 3, 40), Vec3(12, 6, 1));
    finish.GetComponent<BoxCollider>()->SetIsTrigger(true);
    track.Box("FinishWall", "finish", Vec3(0, 1, 45), Vec3(12, 2, 1));
    track.controls().gas_input(true);
    ASSERT_TRUE(track.world.RunUntilState(GameState::PreComplete, 5)) << "any case of finish";
    // Leaves time for the wall at z = 45 to be met after the trigger at z = 40, so that a second
    // completion would show up in the state list.
    track.RunFor(0.5);
    EXPECT_TRUE(GameManager::Instance->isreached);
    const auto states = track.states();
    EXPECT_EQ(std::count(states.begin(), states.end(), GameState::PreComplete), 1)
        << "trigger and contact both complete; the sequence starts once";

    TestTrack wreck(0);
    // Setting the flag by hand leaves out the blast and its PreFail sequence, so the finish rule
    // is tested against the flag alone.
    wreck.collisions().IsCarDestroyed = true;
    GameObject& line = wreck.Box("Finish", "finish", Vec3(0, 3, 20), Vec3(12, 6, 1));
    line.GetComponent<BoxCollider>()->SetIsTrigger(true);
    wreck.controls().gas_input(true);
    wreck.RunFor(3);
    EXPECT_NE(GameManager::Instance->GetGameState(), GameState::PreComplete);
}

TEST(CollisionRules, FlagVolumesDropTheirParts) {
    TestTrack track(0);
    GameObject& flag = track.Box("Flag", "flag", Vec3(0, 3, 20), Vec3(12, 6, 1));
    flag.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& part = GameObject::Create("Part", &flag.transform());
    // A kinematic body ignores gravity and forces, so the part hangs in place until the volume is
    // entered; the switch to non-kinematic is what lets it drop.
    part.AddComponent<Rigidbody>().SetIsKinematic(true);
    track.controls().gas_input(true);
    track.RunUntil([&] { return !part.GetComponent<Rigidbody>()->isKinematic(); }, 5);
    EXPECT_FALSE(part.GetComponent<Rigidbody>()->isKinematic());
}

// The boxes here are all Untagged and are told apart by name, so renaming one changes which rule
// it meets.
TEST(CollisionRules, NamedHammersAndTheBreakingTrack) {
    {
        TestTrack track(0);
        track.Box("HammerBounce", "Untagged", Vec3(0, 1, 20), Vec3(12, 2, 1));
        track.controls().gas_input(true);
        ASSERT_TRUE(track.RunUntil([&] { return track.collisions().IsCarDestroyed; }, 5));
        EXPECT_TRUE(track.car().disableBehaviour);
        EXPECT_EQ(track.body().constraints(), 102);
        EXPECT_FALSE(track.car().gameObject().GetComponent<Collider>()->enabled());
        // This hammer wrecks the car but leads to completion, unlike the mine above: PreComplete
        // follows within a second and no failure is counted.
        EXPECT_TRUE(track.world.RunUntilState(GameState::PreComplete, 1)) << "the end hammer";
        EXPECT_EQ(FailsReported(), 0);
    }
    {
        TestTrack track(0);
        track.Box("BattleHammerUpdated", "Untagged", Vec3(0, 1, 20), Vec3(12, 2, 1));
        track.controls().gas_input(true);
        // Here the sign of the hit is the car leaving the track, not the destroyed flag that the
        // end hammer sets.
        ASSERT_TRUE(track.RunUntil([&] { return !track.car().isCarOnTrack; }, 5));
        EXPECT_TRUE(track.car().disableBehaviour);
        EXPECT_EQ(track.body().constraints(), 0) << "released and thrown";
    }
    {
        TestTrack track(0);
        GameObject& piece = track.Box("RoundTrack[TrackObject]_Enable", "Untagged",
                                      Vec3(0, 3, 20), Vec3(12, 6, 1));
        piece.GetComponent<BoxCollider>()->SetIsTrigger(true);
        Rigidbody& body = piece.AddComponent<Rigidbody>();
        // The piece starts kinematic and without gravity, so both values seen after the contact
        // must have been changed by the car's arrival.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        track.controls().gas_input(true);
        ASSERT_TRUE(track.RunUntil([&] { return !body.isKinematic(); }, 5));
        EXPECT_TRUE(body.useGravity());
        const auto& played = SoundManager::Instance->playedOneShots;
        // The sound is searched for in the whole list, because other one-shots may have been
        // played during the drive.
        EXPECT_NE(std::find(played.begin(), played.end(), "event:/Gameplay/WoodPath_Broken"),
                  played.end());
    }
}

TEST(CollisionRules, WreckSmokeShowsFromTheBlastToTheRespawn) {
    TestTrack track(0);
    // One reference is kept for the whole test, so the same object is checked before the blast,
    // after it and after the respawn.
    GameObject& smoke = *track.collisions().Destroyed_Smoke;
    EXPECT_FALSE(smoke.activeSelf());
    track.Box("Mine", "Derail", Vec3(0, 1, 20), Vec3(12, 2, 1));
    track.controls().gas_input(true);
    ASSERT_TRUE(track.RunUntil([&] { return track.collisions().IsCarDestroyed; }, 5));
    EXPECT_TRUE(smoke.activeSelf());
    // The respawn is called straight from the wreck, without waiting for the offer, and the smoke
    // must be gone before the world steps again.
    track.controls().RespawnPlayer();
    EXPECT_FALSE(smoke.activeSelf());
}

TEST(CollisionRules, AParkingVolumeStopsTheCarWhereItIs) {
    TestTrack track(0);
    GameObject& park = track.Box("Garage", "Untagged", Vec3(0, 3, 30), Vec3(12, 6, 2));
    park.GetComponent<BoxCollider>()->SetIsTrigger(true);
    // The volume has no special tag; this component is what makes it a parking place.
    park.AddComponent<UserVehicleControl>();
    track.controls().gas_input(true);
    // A kinematic body is no longer moved by forces, which is why the car stays within a
    // millimetre for the next second though the gas is still held.
    ASSERT_TRUE(track.RunUntil([&] { return track.body().isKinematic(); }, 5));
    EXPECT_FALSE(track.car().enabled());
    const Vec3 parked = track.position();
    track.RunFor(1);
    EXPECT_LT(glm::distance(track.position(), parked), 1e-3f);
}

}  // namespace
}  // namespace sc::test
