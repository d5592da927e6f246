// The physics benchmarks' level with the player's car driving and, beside the lane, 20 swinging
// hammers and 10 pumping hydraulic presses (animated kinematic bodies), 10 assembling platforms
// and 5 magnets, one fixed step at a time, against the same bodies on raw Bullet (the hammers
// turned by hand each step) in the same run; prints "hazards_step_ratio R".
//
//   hazards_bench --benchmark_repetitions=5    the benchmarks and the ratio (best runs)

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/component_types.h"
#include "core/game_events.h"
#include "bench_scene.h"
#include "driving_scene.h"
#include "level_box.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/template.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "ratio_against_raw.h"
#include "vehicle/inputs.h"

namespace sc::bench {

constexpr int kHammers = 20, kPresses = 10, kPlatforms = 10, kMagnets = 5;
constexpr float kSide = 20;  // metres beside the lane: the car drives past, not into them

// Where hazard i of a row of n stands along the track.
Vec3 Beside(int i, int n, float height) {
    return Vec3(i % 2 ? kSide : -kSide, height, 20 + i * (740.0f / n));
}

struct HazardScene {
    Log::Capture quiet;
    BenchData data{"stuntcar-hazards-bench", {"vehicles", "pieces", "animations"}};
    Engine engine;
    Rigidbody* car = nullptr;

    void Place(const char* piece, Vec3 position) {
        Instantiate(*Template::Load(piece), position, Quat(1, 0, 0, 0));
    }

    HazardScene() {
        StartBenchScene(engine, data, kDt);
        BuildDrivingLevel();
        for (int i = 0; i < kHammers; ++i) Place("pieces/hazards/hammer_swing", Beside(i, kHammers, 9.6f));
        for (int i = 0; i < kPresses; ++i) Place("pieces/props/HydraulicPress", Beside(i, kPresses, 0));
        for (int i = 0; i < kPlatforms; ++i)
            Place("pieces/hazards/assembling_platform", Beside(i, kPlatforms, -0.5f));
        for (int i = 0; i < kMagnets; ++i) Place("pieces/hazards/magnet", Beside(i, kMagnets, 6));
        GameObject::Create("Inputs").AddComponent<Inputs>().gas_input(true);
        const Template* red = Template::Load("vehicles/rocket_car_red");
        car = Instantiate(*red, Vec3(0, 1.5f, kCarStart.z), Quat(1, 0, 0, 0)).GetComponent<Rigidbody>();
        engine.Frame(kDt);
        // The hammers swing from the level start on.
        engine.events().Get<OnLevelStarted>("OnLevelStartedEvent")->InvokeEvent();
    }
};

void BM_HazardsStep(benchmark::State& state) { TimeDrivingScene<HazardScene>(state); }

// The same hazard bodies on Bullet alone: each hammer a kinematic arm and head turned through
// its swing every step, each press its trigger, each platform a kinematic slab, each magnet a
// kinematic head with its grab trigger.
struct RawHazardScene {
    RawScene scene;
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<btRigidBody*> hammers;
    std::vector<btVector3> pivots;
    float time = 0;

    btRigidBody* Kinematic(btCollisionShape& shape, Vec3 at) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        btRigidBody* raw = body.get();
        scene.world.addRigidBody(raw, btBroadphaseProxy::KinematicFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        scene.objects.push_back(std::move(body));
        return raw;
    }
    btBoxShape& BoxShape(Vec3 size) {
        scene.shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        return static_cast<btBoxShape&>(*scene.shapes.back());
    }
    void Trigger(Vec3 at, Vec3 size) {
        auto gate = std::make_unique<btCollisionObject>();
        gate->setCollisionShape(&BoxShape(size));
        gate->getWorldTransform().setOrigin(btVector3(at.x, at.y, at.z));
        gate->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
        scene.world.addCollisionObject(gate.get(), 1 << kTriggerLayer, btBroadphaseProxy::AllFilter);
        scene.objects.push_back(std::move(gate));
    }

    RawHazardScene() {
        for (int i = 0; i < kHammers; ++i) {
            compounds.push_back(std::make_unique<btCompoundShape>());
            btTransform arm = btTransform::getIdentity(), head = btTransform::getIdentity();
            arm.setOrigin(btVector3(0, -3.4f, 0));
            head.setOrigin(btVector3(0, -7.6f, 0));
            compounds.back()->addChildShape(arm, &BoxShape(Vec3(0.6f, 6.8f, 0.6f)));
            compounds.back()->addChildShape(head, &BoxShape(Vec3(4.2f, 2.2f, 2.2f)));
            const Vec3 at = Beside(i, kHammers, 9.6f);
            hammers.push_back(Kinematic(*compounds.back(), at));
            pivots.emplace_back(at.x, at.y, at.z);
        }
        for (int i = 0; i < kPresses; ++i) Trigger(Beside(i, kPresses, 1.5f), Vec3(10, 3, 3));
        for (int i = 0; i < kPlatforms; ++i) Kinematic(BoxShape(Vec3(10, 1, 12)), Beside(i, kPlatforms, -0.5f));
        for (int i = 0; i < kMagnets; ++i) {
            Kinematic(BoxShape(Vec3(4, 1, 5)), Beside(i, kMagnets, 6));
            Trigger(Beside(i, kMagnets, 2.5f), Vec3(10, 5, 4));
        }
    }
};

__attribute__((noinline)) void StepRawHazards(RawHazardScene& s) {
    s.time += kDt;
    const float angle = 1.22f * std::sin(s.time * 2.6f);  // about 70 degrees each way
    for (size_t i = 0; i < s.hammers.size(); ++i) {
        btTransform pose(btQuaternion(btVector3(1, 0, 0), angle), s.pivots[i]);
        s.hammers[i]->getMotionState() ? s.hammers[i]->getMotionState()->setWorldTransform(pose)
                                       : s.hammers[i]->setWorldTransform(pose);
    }
    StepRaw(s.scene);
}

void BM_RawHazardsStep(benchmark::State& state) {
    RawHazardScene scene;
    for (int i = 0; i < kSettleSteps; ++i) StepRawHazards(scene);
    for (auto _ : state) StepRawHazards(scene);
    benchmark::DoNotOptimize(scene.scene.wheelHits);
}

BENCHMARK(BM_HazardsStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RawHazardsStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace sc::bench

int main(int argc, char** argv) {
    return sc::bench::RunAgainstRaw(argc, argv, "hazards_step", "BM_HazardsStep", "hazards",
                                    "BM_RawHazardsStep");
}
