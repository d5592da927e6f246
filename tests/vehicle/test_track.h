#pragma once
// A small test track around the real gameplay scene: Desert level 1 with its finish taken away,
// a flat road 600 m long, and optional pieces (a ramp, a "fail" floor) placed by the test.

#include <string>

#include "core/gameplay_world.h"
#include "platform/physics/box_collider.h"
#include "vehicle/car_controller.h"
#include "vehicle/collision_check.h"
#include "vehicle/inputs.h"
#include "vehicle/vehicle_layers.h"

namespace sc::test {

struct TrackOptions {
    bool longRoad = true;  ///< the flat road 600 m long; without it only the level's own road
    bool begin = true;     ///< play until the countdown has ended; false: stay in the opening
};

class TestTrack {
public:
    /// Loads the level with that car (garage index) and plays until the countdown has ended, or
    /// stays in the opening so that pieces placed now hear the level start (then Begin()).
    explicit TestTrack(int carIndex,
                       GameplayEnvironment environment = GameplayEnvironment::Desert,
                       TrackOptions options = {}) {
        world.record().currentlySelectedCarIndex = carIndex;
        world.Play(environment, 1);
        if (GameObject* finish = GameObject::Find("FinishLine")) finish->SetActive(false);
        if (options.longRoad) Box("LongRoad", "Road", Vec3(0, -0.5f, 280), Vec3(12, 1, 620));
        if (options.begin) Begin();
    }

    /// Plays until the countdown has ended.
    void Begin() { world.RunUntilState(GameState::GamePlay, 10); }

    /// A static box of `size` metres centred at `centre`, tilted `pitch` degrees about x; a
    /// "fail" box sits on the fail layer, as the levels' fail volumes do.
    GameObject& Box(const std::string& name, const std::string& tag, Vec3 centre, Vec3 size,
                    float pitch = 0) {
        GameObject& box = GameObject::Create(name);
        box.SetTag(tag);
        if (tag == "fail") box.SetLayer(kFailLayer);
        box.transform().SetPosition(centre);
        box.transform().SetRotation(AngleAxis(pitch, Vec3(1, 0, 0)));
        box.transform().SetLocalScale(size);
        box.AddComponent<BoxCollider>();
        return box;
    }

    CarController& car() { return *CarController::Instance; }
    Rigidbody& body() { return *car().rigid; }
    Inputs& controls() { return *Inputs::Instance; }
    CollisionCheck& collisions() { return *CollisionCheck::Instance; }
    Vec3 position() { return body().position(); }
    float speed() { return glm::length(body().velocity()); }

    /// Runs fixed steps' worth of frames until done() or the time is up.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return world.RunUntil(done, seconds);
    }
    void RunFor(double seconds) { world.RunFor(seconds); }
    /// Puts the car at rest at `position`, turned `pitch` degrees about x.
    void Place(Vec3 position, float pitch = 0) {
        body().SetPosition(position);
        body().SetRotation(AngleAxis(pitch, Vec3(1, 0, 0)));
        body().SetVelocity(Vec3(0));
        body().SetAngularVelocity(Vec3(0));
    }
    std::vector<GameState> states() const { return world.log->states(); }

    GameplayWorld world;
};

}  // namespace sc::test
