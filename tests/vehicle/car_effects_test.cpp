// Effects on the car: loose wheels of a wreck, dust behind the car, the burnt look, and the
// rotation keepers.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/render/mesh_renderer.h"
#include "platform/physics/rigidbody.h"
#include "test_track.h"
#include "vehicle/change_materials.h"
#include "vehicle/exhaust_smoke.h"
#include "vehicle/keep_rotation.h"
#include "vehicle/reset_rotation.h"

namespace sc::test {
namespace {

// Finds thrown wheels through the reference each Wheel keeps to its loose copy. An empty reference
// adds nothing, so the list is empty for a whole car and again after a respawn.
std::vector<GameObject*> LooseWheels(CarController& car) {
    std::vector<GameObject*> wheels;
    for (Wheel* wheel : {car.fr.get(), car.fl.get(), car.lb.get(), car.lr.get()})
        if (GameObject* loose = wheel->Visual_Wheel_dummy.get()) wheels.push_back(loose);
    return wheels;
}

// Each car drives into a box tagged Derail that lies across the road. Cars 0 and 2 lose four
// wheels and car 3 none, while the burnt look and the stopped smoke are expected of all three. The
// respawn then has to undo the wreck within a tenth of a second.
TEST(CarEffects, AWreckThrowsItsWheelsOnceExceptTheBus) {
    struct Case { int car; std::size_t loose; };
    for (const Case& c : std::vector<Case>{{0, 4}, {2, 4}, {3, 0}}) {
        SCOPED_TRACE(c.car);
        TestTrack track(c.car);
        track.Box("Mine", "Derail", Vec3(0, 1, 20), Vec3(12, 2, 1));
        track.controls().gas_input(true);
        ASSERT_TRUE(track.RunUntil([&] { return track.collisions().IsCarDestroyed; }, 5));
        // IsCarDestroyed ends the wait above; the half second leaves time for the wheels to come
        // off and move.
        track.RunFor(0.5);
        const auto wheels = LooseWheels(track.car());
        EXPECT_EQ(wheels.size(), c.loose) << "one loose wheel per wheel, once";
        for (GameObject* wheel : wheels) {
            // Wheels must fly outward, left ones toward -x and right ones toward +x. The
            // comparisons are strict, so a wheel with no sideways speed fails.
            const bool left = wheel->name() == "Mesh_FL" || wheel->name() == "Mesh_BL";
            const float vx = wheel->GetComponent<Rigidbody>()->velocity().x;
            EXPECT_TRUE(left ? vx < 0 : vx > 0) << wheel->name() << " " << vx;
        }
        // The fitted mesh is hidden just when loose copies exist; otherwise a thrown wheel would
        // be seen twice.
        EXPECT_EQ(track.car().fl->wheel_mesh->gameObject().activeSelf(), c.loose == 0);
        EXPECT_EQ(track.car().smokeParticles[0]->emissionRate, 0);
        const ChangeMaterials* looks = ChangeMaterials::Instance.get();
        ASSERT_NE(looks, nullptr);
        // Both the mats list and the renderer's material are checked, since a changed list alone
        // does not prove that the body is drawn burnt.
        EXPECT_EQ(looks->mats[0].path(), "materials/burnt.json");
        EXPECT_EQ(looks->gameObject().GetComponent<MeshRenderer>()->material.path(),
                  "materials/burnt.json") << "drawn burnt";

        track.controls().RespawnPlayer();
        track.RunFor(0.1);
        EXPECT_TRUE(LooseWheels(track.car()).empty()) << "the respawn puts the wheels back";
        EXPECT_TRUE(track.car().fl->wheel_mesh->gameObject().activeSelf());
        EXPECT_EQ(looks->mats[0].path(), "materials/car_paint.json") << "normal look again";
    }
}

TEST(CarEffects, BurntLookStopsAtTheFirstEmptySlot) {
    Engine engine;
    Engine::ConstructionScope scope(engine);
    // A blank material under a given path, so slots can be told apart by path without loading an
    // asset.
    auto material = [](const char* path) {
        return AssetRef<Material>(path, std::make_shared<Material>());
    };
    ChangeMaterials& looks = GameObject::Create("Body").AddComponent<ChangeMaterials>();
    looks.mats = {material("a"), AssetRef<Material>(), material("c")};
    looks.burnt_mat = material("burnt");
    // Called by hand because no frame runs in this test; the slots and the burnt material are
    // filled in first.
    looks.Start();
    looks.change_texture_cars_blast(false);
    EXPECT_EQ(looks.mats[0].path(), "burnt");
    EXPECT_FALSE(looks.mats[1]);
    EXPECT_EQ(looks.mats[2].path(), "c") << "after the empty slot nothing changes";
}

// Looks at one car at rest, after three seconds of gas, and then with the speed needed raised out
// of reach.
TEST(CarEffects, DustNeedsSpeedAndBothBackWheelsDown) {
    TestTrack track(0);
    ExhaustSmoke* dust = track.car().gameObject().GetComponentInChildren<ExhaustSmoke>();
    ASSERT_NE(dust, nullptr);
    track.RunFor(0.1);
    EXPECT_FALSE(dust->dirt->isPlaying()) << "standing still";
    EXPECT_EQ(dust->dirt->startColor, dust->desertColor);
    track.controls().gas_input(true);
    track.RunFor(3);
    EXPECT_TRUE(dust->dirt->isPlaying()) << "at speed";
    // The rate grows in line with speed: 3 at a speed of 30, 1.5 at 15.
    EXPECT_NEAR(dust->dirt->rateOverDistance, 3 * track.speed() / 30, 0.2f);
    // Raising the threshold instead of braking leaves the car moving, so the speed check alone has
    // to stop the dust.
    dust->MinVelocityForEmission = 1000;
    track.RunFor(0.1);
    EXPECT_FALSE(dust->dirt->isPlaying()) << "below the speed needed";
}

TEST(CarEffects, ResetRotationRestoresOnRespawnAndSwingsOnEveryEnable) {
    TestTrack track(0);
    GameObject& hammer = GameObject::Create("Hammer");
    // Switched off before the component goes on, so the event is set before the first enable and
    // the two enables below are the ones counted.
    hammer.SetActive(false);
    ResetRotation& reset = hammer.AddComponent<ResetRotation>();
    reset.OnPlayerRespawnedEvent =
        track.world.engine.events().Get<OnPlayerRespawned>("OnPlayerRespawned");
    auto& played = SoundManager::Instance->playedOneShots;
    // Counts over all one-shots played so far, so the test compares against the count taken before
    // the enables.
    const auto swings = [&] { return std::count(played.begin(), played.end(),
                                                "event:/Gameplay/Hammer_Swing"); };
    const auto before = swings();
    hammer.SetActive(true);
    hammer.SetActive(false);
    hammer.SetActive(true);
    EXPECT_EQ(swings() - before, 2) << "every time it is enabled";
    // Turned well away from its starting rotation, so the identity expected after the respawn
    // cannot be left over from creation.
    hammer.transform().SetRotation(AngleAxis(70, Vec3(1, 0, 0)));
    track.controls().RespawnPlayer();
    EXPECT_LT(Angle(hammer.transform().rotation(), Quat(1, 0, 0, 0)), 1e-3f);
}

// The flag's yaw of 20 degrees is set before KeepRotation is added, and a few frames run before
// the parent turns. A plain child would pitch 90 degrees with the arm; this one must still read
// its old world rotation.
TEST(CarEffects, KeepRotationHoldsTheWorldRotationWhileTheParentTurns) {
    TestTrack track(0);
    GameObject& parent = GameObject::Create("Arm");
    GameObject& flag = GameObject::Create("Flag", &parent.transform());
    flag.transform().SetRotation(AngleAxis(20, Vec3(0, 1, 0)));
    flag.AddComponent<KeepRotation>();
    track.RunFor(0.1);
    parent.transform().SetRotation(AngleAxis(90, Vec3(1, 0, 0)));
    track.RunFor(0.1);
    EXPECT_LT(Angle(flag.transform().rotation(), AngleAxis(20, Vec3(0, 1, 0))), 1e-2f);
}

}  // namespace
}  // namespace sc::test
