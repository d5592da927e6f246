// The small level behaviours, each on a few objects of its own, and the respawn that puts the
// track pieces they change back where they started.

#include <gtest/gtest.h>

#include <string>

#include "core/game_events.h"
#include "level/apply_force.h"
#include "level/custom_object_spawn.h"
#include "level/destroy_me.h"
#include "level/enable_disable_xmas_items.h"
#include "level/enable_rigid_body.h"
#include "level/level_components.h"
#include "level/move_over_time.h"
#include "level/on_collision_disable_kinematic.h"
#include "level/play_anim.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "platform/engine/temp_dir.h"
#include "platform/engine/files.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"

namespace sc {
namespace {

// Gives each test an engine of its own, with the game events declared, a collider tagged as the
// player's and a temporary data folder. The tests build their objects, run frames, and call
// trigger or collision methods directly where no real contact is needed.
class SmallBehaviours : public ::testing::Test {
protected:
    SmallBehaviours() {
        DataFolder::SetOverride(data.path());
        RegisterLevelComponents();  // operations called by name (Invoke) need the registration
        DeclareGameEvents(engine.events());
        PhysicsWorld::Current();
        // The physics step equals the frame length used by Run, so each frame advances the physics
        // by one step.
        engine.clock().fixedDeltaTime = 0.02f;
        GameObject& car = GameObject::Create("Car");
        car.SetTag("Player");
        carCollider = &car.AddComponent<BoxCollider>();
        // As a trigger the car does not push the bodies that tests create at the same place, the
        // origin.
        carCollider->SetIsTrigger(true);
    }
    // This runs before the members are destroyed, so the override is lifted while the temporary
    // folder still exists.
    ~SmallBehaviours() override { DataFolder::SetOverride({}); }

    // Gravity is off so that a body moves only through the behaviour under test. A test that needs
    // a fall turns it on again.
    Rigidbody& Body(GameObject& object, bool kinematic) {
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetIsKinematic(kinematic);
        body.SetUseGravity(false);
        object.AddComponent<BoxCollider>();
        return body;
    }
    void Run(double seconds) {
        // The small allowance keeps rounding in the summed time from adding a frame: one second is
        // 50 frames.
        for (double t = 0; t < seconds - 1e-9; t += 0.02) engine.Frame(0.02f);
    }
    /// A free body with a MoveOverTime of `total` seconds on it, not yet started.
    MoveOverTime& Mover(float total) {
        // The mover starts in the first frame after this, so a test can still set its direction
        // and strength on the returned reference.
        GameObject& platform = GameObject::Create("Platform");
        MoveOverTime& mover = platform.AddComponent<MoveOverTime>();
        mover.rigid = Body(platform, false);
        mover.totalAnimationTime = total;
        return mover;
    }
    // Raises just the event. The tests check the result right after it, so listeners must put
    // their pieces back during the call.
    void Respawn() { engine.events().Get<OnPlayerRespawned>("OnPlayerRespawned")->InvokeEvent(); }

    // Declared before the engine and therefore destroyed after it.
    test::TempDir data;
    Engine engine;
    Log::Capture quiet;
    BoxCollider* carCollider = nullptr;
};

TEST_F(SmallBehaviours, MoveOverTimeMovesForItsTimeOnceAndAgainAfterARespawn) {
    MoveOverTime& mover = Mover(1);
    Rigidbody& body = *mover.rigid;
    GameObject& platform = body.gameObject();
    mover.isMover = true;
    mover.MagnitudeZ = 5;
    engine.Frame(0.02f);
    EXPECT_EQ(body.velocity(), Vec3(0, 0, 5));
    // At 5 m/s for one second the platform covers about 5 m. The extra 0.1 s lets the motion end,
    // and the tolerance of 0.25 m is the distance of two and a half frames.
    Run(1.1);
    EXPECT_FALSE(mover.play);
    EXPECT_EQ(body.velocity(), Vec3(0));
    const float moved = platform.transform().position().z;
    EXPECT_NEAR(moved, 5, 0.25f);

    Respawn();
    EXPECT_EQ(platform.transform().position(), Vec3(0)) << "back at its start";
    EXPECT_TRUE(mover.play) << "the motion runs again from the start";
    Run(1.2);
    EXPECT_NEAR(platform.transform().position().z, moved, 0.25f);
}

TEST_F(SmallBehaviours, MoveOverTimeOfNoLengthSetsAndClearsTheVelocityInOneFrame) {
    MoveOverTime& mover = Mover(0);
    Rigidbody& body = *mover.rigid;
    mover.isRotator = true;
    mover.MagnitudeY = 2;
    // The speed is set and cleared within this one frame, so no spin is left over even though
    // MagnitudeY is 2.
    engine.Frame(0.02f);
    EXPECT_EQ(body.angularVelocity(), Vec3(0));
    EXPECT_FALSE(mover.play);
}

TEST_F(SmallBehaviours, ApplyForcePushesForTheFirstTwoSecondsOnly) {
    GameObject& crate = GameObject::Create("Crate");
    Rigidbody& body = Body(crate, false);
    body.SetMass(1);
    ApplyForce& push = crate.AddComponent<ApplyForce>();
    push.force = 10;
    Run(2.5);
    const float speed = body.velocity().z;
    EXPECT_NEAR(speed, 20, 0.5f) << "10 N on 1 kg for 2 s";
    // One more second without a change in speed shows that the push has ended and that nothing
    // else acts on the crate.
    Run(1);
    EXPECT_NEAR(body.velocity().z, speed, 1e-3f);
}

TEST_F(SmallBehaviours, DestroyMeHangsWhileItCountsDownThenFalls) {
    struct Case {
        float startafter;
        double releasedBy;  ///< seconds
    };
    // The release does not simply come startafter seconds later. With 0.5 the piece falls in the
    // first frame, and with 2 it falls after about 1.05 s.
    for (const Case c : {Case{0.5f, 0.02}, Case{2, 1.05}}) {
        GameObject& piece = GameObject::Create("Floor");
        Rigidbody& body = Body(piece, true);
        DestroyMe& hang = piece.AddComponent<DestroyMe>();
        hang.startafter = c.startafter;
        // A piece that is not released within two seconds keeps -1 and fails the comparison below.
        double released = -1;
        for (double t = 0; t < 2 && released < 0; t += 0.02) {
            engine.Frame(0.02f);
            if (!body.isKinematic()) released = t + 0.02;
        }
        EXPECT_NEAR(released, c.releasedBy, 0.03) << "startafter " << c.startafter;
        Respawn();
        EXPECT_TRUE(body.isKinematic()) << "a respawn hangs it back up";
        // The countdown has to be restored along with the hanging state, or the next fall would
        // come at a different time.
        EXPECT_EQ(hang.startafter, c.startafter);
    }
}

TEST_F(SmallBehaviours, OnCollisionDisableKinematicNeedsMoreThanOneMetrePerSecond) {
    GameObject& ball = GameObject::Create("Ball");
    Rigidbody& body = Body(ball, true);
    OnCollisionDisableKinematic& release = ball.AddComponent<OnCollisionDisableKinematic>();
    release.rb = body;
    // One frame lets the component start before its collision method is called by hand.
    engine.Frame(0.02f);
    Collision contact;
    contact.relativeVelocity = Vec3(0, 1, 0);
    release.OnCollisionEnter(contact);
    EXPECT_TRUE(body.isKinematic()) << "exactly 1 m/s is not enough";
    contact.relativeVelocity = Vec3(0, 1.01f, 0);
    release.OnCollisionEnter(contact);
    EXPECT_FALSE(body.isKinematic());
}

TEST_F(SmallBehaviours, ReleasedBodiesHangBackUpAtARespawn) {
    GameObject& rock = GameObject::Create("Rock");
    rock.transform().SetPosition(Vec3(0, 10, 30));
    Rigidbody& body = Body(rock, true);
    // With gravity on, the release can be seen as a fall. In one second the rock drops about 4.9
    // m, from 10 to roughly 5, well under the limit of 8.
    body.SetUseGravity(true);
    EnableRigidBody& release = GameObject::Create("Trigger").AddComponent<EnableRigidBody>();
    release.rigid = body;
    engine.Frame(0.02f);
    release.OnTriggerEnter(*carCollider);
    Run(1);
    EXPECT_LT(rock.transform().position().y, 8) << "it fell";
    Respawn();
    EXPECT_TRUE(body.isKinematic());
    EXPECT_EQ(rock.transform().position(), Vec3(0, 10, 30));
}

TEST_F(SmallBehaviours, PlayAnimRaisesItsParentTwentyMetresInTheSecondAndARespawnLowersIt) {
    GameObject& platform = GameObject::Create("Platform");
    // The behaviour sits on the ramp but moves the parent, so the position is checked on the
    // platform.
    GameObject& ramp = GameObject::Create("Ramp", &platform.transform());
    ramp.AddComponent<BoxCollider>().SetIsTrigger(true);
    PlayAnim& rise = ramp.AddComponent<PlayAnim>();
    engine.Frame(0.02f);
    rise.OnTriggerEnter(*carCollider);
    EXPECT_FALSE(ramp.GetComponent<BoxCollider>()->enabled()) << "a second entry finds no trigger";
    // Half a second longer than the rise takes, so a platform that went on past 20 m would be
    // noticed.
    Run(1.5);
    EXPECT_NEAR(platform.transform().position().y, 20, 0.5f);
    EXPECT_FALSE(rise.move);
    Respawn();
    EXPECT_EQ(platform.transform().position(), Vec3(0));
    // The trigger was switched off by the first entry and has to return too, or the platform could
    // not be raised again after a respawn.
    EXPECT_TRUE(ramp.GetComponent<BoxCollider>()->enabled());
}

TEST_F(SmallBehaviours, CopiesAreMadeOncePerPassageOfTheCar) {
    Resources::SetRoot(STUNTCAR_ASSETS);
    CustomObjectSpawn& spawn = GameObject::Create("Spawner").AddComponent<CustomObjectSpawn>();
    spawn.prefebSpawn = TemplateRef(Template::Load("pieces/props/Box"));
    // Stands in for a second collider of the same car: it has the player's tag but is a separate
    // object.
    GameObject& wheel = GameObject::Create("Wheel");
    wheel.SetTag("Player");
    BoxCollider& second = wheel.AddComponent<BoxCollider>();
    auto boxes = [&] {
        int count = 0;
        for (const auto& object : engine.Objects()) count += object->name() == "Box";
        return count;
    };
    spawn.OnTriggerEnter(*carCollider);
    spawn.OnTriggerEnter(second);  // the car's other collider, in the same passage
    EXPECT_EQ(boxes(), 1);
    // Both colliders leave before the wheel enters again, so that entry begins a new passage and a
    // second box is made.
    spawn.OnTriggerExit(*carCollider);
    spawn.OnTriggerExit(second);
    spawn.OnTriggerEnter(second);
    EXPECT_EQ(boxes(), 2) << "every passage makes another copy";
}

TEST_F(SmallBehaviours, ChristmasItemsShowOnlyWhenTheLookIsChosen) {
    GameObject& items = GameObject::Create("Garlands");
    GameObject& holder = GameObject::Create("Xmas");
    // The holder is inactive while the component is added and its field set, so the component is
    // enabled with ChristmasItems already in place.
    holder.SetActive(false);
    EnableDisableXmasItems& xmas = holder.AddComponent<EnableDisableXmasItems>();
    xmas.ChristmasItems = items;
    holder.SetActive(true);
    EXPECT_FALSE(items.activeSelf()) << "no preference: hidden";
    PlayerPrefs::SetInt("XmasThemeSelected_0", 1);
    // The preference takes effect when the component is enabled, so the holder is switched off and
    // on to have it read again.
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_TRUE(items.activeSelf());
}

}  // namespace
}  // namespace sc
