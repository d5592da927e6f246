// The physics step of a level-sized scene, through our physics layer and built directly on
// Bullet, in the same run; prints "physics_step_ratio R" (ours over raw, per fixed step).
//
//   physics_step_bench --benchmark_repetitions=5    the benchmarks and the ratio (best runs)
//   physics_step_bench --headless-scene-seconds N   steps our scene N simulated seconds, for
//                                                   /usr/bin/time -v and valgrind --tool=callgrind
//                                                   (--toggle-collect='sc::bench::StepOurs*')
//   physics_step_bench --headless-raw-seconds N     the same for the raw Bullet scene (StepRaw)

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "level_box.h"
#include "ratio_against_raw.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sc::bench {

// ---------------------------------------------------------------------------------------------
// Our layer

struct OurScene {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Current();
    Rigidbody* car = nullptr;
    float wheelHits = 0;

    OurScene() {
        const Level level;
        for (const Box& b : level.track) LevelBox("Track", b);
        for (const Box& b : level.props)
            LevelBox("Crate", b).AddComponent<Rigidbody>().SetMass(kPropMass);
        for (const Box& b : level.triggers) {
            GameObject& gate = LevelBox("Checkpoint", b);
            gate.SetLayer(kTriggerLayer);
            gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
        }
        GameObject& body = LevelBox("Car", {kCarStart, kCarSize});
        body.SetLayer(kCarLayer);
        car = &body.AddComponent<Rigidbody>();
        car->SetMass(kCarMass);
        car->SetAngularDrag(0);
    }
};

__attribute__((noinline)) void StepOurs(OurScene& s) {
    Rigidbody& car = *s.car;
    if (car.position().z > kTrackEnd) car.SetPosition(kCarStart);
    car.AddForce(Vec3(0, 0, DriveForce(car.velocity().z)));
    const Transform& t = car.transform();
    const Vec3 up = t.up();
    RaycastHit hit;
    for (Vec3 wheel : kWheels) {
        const Vec3 hub = t.TransformPoint(wheel);
        if (!Physics::SphereCast(hub, kWheelRadius, -up, hit, kWheelReach, ~(1 << kCarLayer))) continue;
        s.wheelHits += hit.distance;
        const float speed = glm::dot(car.GetPointVelocity(hub), up);
        car.AddForceAtPosition(up * SuspensionForce(hit.distance, speed), hub);
    }
    s.world.FixedStep(kDt);
}

// Both scenes settle (the crates fall asleep) before they are measured.

void BM_OurStep(benchmark::State& state) {
    OurScene scene;
    for (int i = 0; i < kSettleSteps; ++i) StepOurs(scene);
    for (auto _ : state) StepOurs(scene);
    benchmark::DoNotOptimize(scene.wheelHits);
}


BENCHMARK(BM_OurStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);


long StepsFor(double seconds) { return std::lround(std::max(seconds, 0.0) / kDt); }

// Steps one of the scenes with nothing else running, and prints where the car got to.
int RunHeadless(double seconds, bool raw) {
    const long steps = StepsFor(seconds);
    Vec3 car;
    float hits;
    if (raw) {
        RawScene scene;
        for (long i = 0; i < steps; ++i) StepRaw(scene);
        const btVector3 p = scene.car->getCenterOfMassPosition();
        car = Vec3(p.x(), p.y(), p.z());
        hits = scene.wheelHits;
    } else {
        OurScene scene;
        for (long i = 0; i < steps; ++i) StepOurs(scene);
        car = scene.car->position();
        hits = scene.wheelHits;
    }
    std::printf("headless_scene %s steps %ld car %.3f %.3f %.3f wheel_hits %.1f\n", raw ? "raw" : "ours",
                steps, car.x, car.y, car.z, hits);
    return 0;
}

}  // namespace sc::bench

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--headless-scene-seconds") == 0)
            return sc::bench::RunHeadless(std::atof(argv[i + 1]), false);
        if (std::strcmp(argv[i], "--headless-raw-seconds") == 0)
            return sc::bench::RunHeadless(std::atof(argv[i + 1]), true);
    }
    return sc::bench::RunAgainstRaw(argc, argv, "physics_step", "BM_OurStep", "ours");
}
