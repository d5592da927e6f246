// The magnet: the grab, the pull and the release 0.7 s of real time later, the car pinned to
// the attach point, one grab per level load, and the car let go again on respawn, at the
// level's end and once the carrying magnet has come to rest.

#include <gtest/gtest.h>

#include "hazard_pieces.h"
#include "core/checkpoint_controller.h"
#include "hazards/magnet_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sc::test {
namespace {

// Sets the given car on a test track with the magnet at z 40. Tests either drive the car in with
// the gas or call OnTriggerEnter themselves, which fixes the moment of the grab.
struct MagnetScene {
    explicit MagnetScene(int car = 0) : track(car) {
        magnet = Piece("magnet", Vec3(0, 6, 40)).GetComponentInChildren<MagnetController>();
    }
    Collider& carCollider() { return *track.car().gameObject().GetComponent<Collider>(); }
    Transform& attach() { return *magnet->attachPoint; }
    Vec3 carPosition() { return track.car().transform().position(); }
    bool carIsChildOfMagnet() { return track.car().transform().parent() == &attach(); }
    // Runs frames of an exact length, for tests that depend on which frame crosses a time limit.
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) track.world.engine.Frame(seconds);
    }

    TestTrack track;
    MagnetController* magnet = nullptr;
};

TEST(Magnet, TheCarDrivingInIsPulledUpAndPinnedBelowTheAttachPoint) {
    MagnetScene scene;
    scene.track.controls().gas_input(true);
    ASSERT_TRUE(scene.track.RunUntil([&] { return scene.magnet->isVehicleAttached; }, 6));
    EXPECT_TRUE(scene.magnet->holdsCar());
    EXPECT_TRUE(scene.carIsChildOfMagnet());
    EXPECT_TRUE(scene.track.body().isKinematic());
    EXPECT_FALSE(scene.track.body().useGravity());
    // The held car has no constraints at all, so the magnet must remember the earlier ones to give
    // them back on release.
    EXPECT_EQ(scene.track.body().constraints(), 0);
    EXPECT_EQ(GameplaySoundsPlayed("Magnet_Pull"), 1);

    // Just beyond the 0.7 s pull, so the car should now be pinned and no longer on its way up.
    scene.track.RunFor(0.8);
    EXPECT_FALSE(scene.magnet->isPlayerAttached) << "the pull is over";
    EXPECT_FALSE(scene.magnet->MagnetTrailEffect->activeSelf()) << "the trail goes with the pull";
    const Vec3 expected = scene.attach().position() - Vec3(0, 1, 0);  // 2 x half the car's height
    EXPECT_LT(Distance(scene.carPosition(), expected), 1e-3f) << "pinned to the attach point";
    EXPECT_EQ(scene.track.car().transform().rotation(), scene.attach().rotation());
}

TEST(Magnet, ThePullEndsInTheFirstFrameBeyondPointSevenSecondsOfRealTime) {
    MagnetScene scene;
    // Well short of the magnet at z 40, so the pull starts with the direct call below and not by
    // driving in.
    scene.track.Place(Vec3(0, 1, 20));
    scene.magnet->OnTriggerEnter(scene.carCollider());
    // At half speed the six frames add up to 0.75 s of real time but only 0.375 s of game time. A
    // pull counted in game time would still be running at the last check.
    Time::SetTimeScale(0.5f);  // the pull runs on real time
    scene.Frames(5, 0.125);    // 0.625 s
    EXPECT_TRUE(scene.magnet->isPlayerAttached);
    scene.Frames(1, 0.125);    // 0.75 s
    EXPECT_FALSE(scene.magnet->isPlayerAttached);
    // The time scale is global, so it is put back before other tests run.
    Time::SetTimeScale(1);
}

TEST(Magnet, GrabsOnceAndOnlyWhatIsTaggedExactlyPlayer) {
    MagnetScene scene;
    GameObject& ghost = scene.track.Box("Ghost", "PlayerGhost", Vec3(0, 3, 40), Vec3(1));
    scene.magnet->OnTriggerEnter(*ghost.GetComponent<BoxCollider>());
    EXPECT_FALSE(scene.magnet->isVehicleAttached) << "a tag merely containing Player";

    scene.magnet->OnTriggerEnter(scene.carCollider());
    // One second outlasts the pull, so the release below acts on a car that is already pinned.
    scene.track.RunFor(1);
    scene.magnet->ReleaseCar();
    EXPECT_FALSE(scene.magnet->holdsCar());
    scene.magnet->OnTriggerEnter(scene.carCollider());
    EXPECT_FALSE(scene.magnet->holdsCar()) << "a magnet grabs once per level load";
    // The refused second grab must not play the pull sound either.
    EXPECT_EQ(GameplaySoundsPlayed("Magnet_Pull"), 1);
}

TEST(Magnet, TheSchoolBusHangsAtTheBusAttachPoint) {
    MagnetScene scene(3);
    scene.magnet->OnTriggerEnter(scene.carCollider());
    scene.track.RunFor(0.8);
    const Vec3 bus = scene.magnet->busAttachPoint->position();
    // With no offset the bus is expected exactly at its attach point, whereas car 0 hangs 1 unit
    // below its own.
    EXPECT_EQ(scene.magnet->rediusOffset, Vec3(0));
    EXPECT_EQ(scene.magnet->radiusMultiply, 5);
    EXPECT_LT(Distance(scene.carPosition(), bus), 1e-3f);
}

// The car as the grab found it: a dynamic body of its own, with gravity and its constraints.
void ExpectFree(TestTrack& track, int constraints) {
    EXPECT_EQ(track.car().transform().parent(), nullptr) << "no longer a child of the magnet";
    EXPECT_FALSE(track.body().isKinematic());
    EXPECT_TRUE(track.body().useGravity());
    // The caller must read the expected constraints before the grab, because a held car has them
    // at 0.
    EXPECT_EQ(track.body().constraints(), constraints);
}

TEST(Magnet, ARespawnFreesTheCarAtTheCheckpoint) {
    MagnetScene scene;
    const int constraints = scene.track.body().constraints();
    scene.magnet->OnTriggerEnter(scene.carCollider());
    scene.track.RunFor(1);
    GameManager::Instance->ReduceFailCounter(FailType::FallFromRamp);
    ASSERT_TRUE(scene.track.world.RunUntilState(GameState::Respawn, 2));
    EXPECT_TRUE(scene.carIsChildOfMagnet()) << "held while the respawn is offered";

    // The checks after this call run without a frame in between, so the car has to be freed and
    // placed within the call itself.
    scene.track.controls().RespawnPlayer();
    EXPECT_FALSE(scene.magnet->holdsCar());
    ExpectFree(scene.track, constraints);
    const Vec3 checkpoint = CheckpointController::Instance->GetCheckPointPosition();
    EXPECT_LT(Distance(scene.track.position(), checkpoint), 1e-3f);
    EXPECT_LT(glm::length(glm::eulerAngles(scene.track.car().transform().rotation())), 1e-3f)
        << "upright, as the respawn places it";
    scene.track.RunFor(1);
    // Wider than the 1e-3 used right after the respawn, as a second of physics lets the car
    // settle.
    EXPECT_LT(Distance(scene.track.position(), checkpoint), 1.5f) << "never pulled back";
}

TEST(Magnet, TheLevelsEndFreesTheCar) {
    for (GameState end : {GameState::LevelComplete, GameState::LevelFail}) {
        SCOPED_TRACE(EnumName(end));
        // A new scene for each ending, since a magnet that has grabbed once does not grab again.
        MagnetScene scene;
        const int constraints = scene.track.body().constraints();
        scene.magnet->OnTriggerEnter(scene.carCollider());
        scene.track.RunFor(1);
        // No frame follows before the check, so the release has to happen during the state change.
        GameManager::Instance->SetGameState(end);
        ExpectFree(scene.track, constraints);
    }
}

TEST(Magnet, TheCarriedCarIsLetGoOnceTheMagnetHasComeToRestAndDrivesOn) {
    MagnetScene scene;
    scene.track.controls().gas_input(true);
    ASSERT_TRUE(scene.track.RunUntil([&] { return scene.magnet->isVehicleAttached; }, 6));
    const float grabbedAt = scene.track.position().z;
    // Nothing here respawns the car, ends the level or calls ReleaseCar, so the release has to
    // come from the magnet itself. The gas stays pressed all along, which lets the car drive on.
    // Grabbed at z 35, for example, it must be past 60 when let go and past 80 three seconds
    // later.
    ASSERT_TRUE(scene.track.RunUntil([&] { return !scene.magnet->holdsCar(); }, 8));
    EXPECT_GT(scene.track.position().z, grabbedAt + 25) << "carried along by the crane";
    scene.track.RunFor(3);
    EXPECT_GT(scene.track.position().z, grabbedAt + 45) << "back on the road, driving";
    EXPECT_EQ(GameManager::Instance->GetGameState(), GameState::GamePlay);
}

}  // namespace
}  // namespace sc::test
