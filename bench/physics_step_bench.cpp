// The physics step of a level-sized scene, through our physics layer and built directly on
// Bullet, in the same run; prints "physics_step_ratio R" (ours over raw, per fixed step).
//
//   physics_step_bench --benchmark_repetitions=5    the benchmarks and the ratio (best runs)
//   physics_step_bench --headless-scene-seconds N   steps our scene N simulated seconds, for
//                                                   /usr/bin/time -v and valgrind --tool=callgrind
//                                                   (--toggle-collect='sc::bench::StepOurs*')
//   physics_step_bench --headless-raw-seconds N     the same for the raw Bullet scene (StepRaw)

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sc::bench {

constexpr float kDt = 0.02f;
constexpr int kCarLayer = 8;
constexpr int kTriggerLayer = 9;
constexpr float kCarMass = 1500;
constexpr float kPropMass = 20;
constexpr float kCruise = 25;        // m/s the car is driven at
constexpr float kTrackEnd = 780;     // z where the car is sent back to the start
constexpr float kFriction = 0.6f;    // what our colliders default to
constexpr float kSleepSpeed = 0.1f;  // what our world sets, m/s and rad/s
constexpr float kWheelRadius = 0.35f;
constexpr float kWheelReach = 1.2f;   // m the casts look down from the hubs
constexpr float kRideHeight = 0.55f;  // cast distance at which the springs hold the weight
const Vec3 kCarSize(2, 1, 4);
const Vec3 kCarStart(0, 0.9f, 5);
// Wheel hubs in the car's frame: the casts start inside the body, whose layer they skip.
const Vec3 kWheels[4] = {Vec3(-0.9f, 0, 1.5f), Vec3(0.9f, 0, 1.5f), Vec3(-0.9f, 0, -1.5f),
                         Vec3(0.9f, 0, -1.5f)};

struct Box {
    Vec3 centre;
    Vec3 size;
};

// 100 floor slabs with a rail on each side (300 static boxes), 50 crates resting beside the
// lane, 10 checkpoint triggers across it.
struct Level {
    std::vector<Box> track, props, triggers;
    Level() {
        for (int i = 0; i < 100; ++i) {
            const float z = i * 8.0f;
            track.push_back({Vec3(0, -0.5f, z), Vec3(12, 1, 8)});
            track.push_back({Vec3(-6.25f, 0.5f, z), Vec3(0.5f, 1, 8)});
            track.push_back({Vec3(6.25f, 0.5f, z), Vec3(0.5f, 1, 8)});
        }
        for (int i = 0; i < 50; ++i)
            props.push_back({Vec3(i % 2 ? 4.0f : -4.0f, 0.3f, 10 + i * 15.0f), Vec3(0.6f)});
        for (int i = 0; i < 10; ++i) triggers.push_back({Vec3(0, 2, 50 + i * 70.0f), Vec3(12, 4, 1)});
    }
};

// Force that brings the car to cruising speed, newtons.
float DriveForce(float speed) { return kCarMass * std::max(2 * (kCruise - speed), 0.0f); }

// Force of one wheel's spring and damper, newtons along the car's up: a quarter of the weight
// at ride height, stiffer when compressed, damped by the hub's speed along up.
float SuspensionForce(float castDistance, float hubUpSpeed) {
    const float accel = 9.81f + 60 * (kRideHeight - castDistance) - 15 * hubUpSpeed;
    return kCarMass / 4 * std::max(accel, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Our layer

struct OurScene {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Current();
    Rigidbody* car = nullptr;
    float wheelHits = 0;

    OurScene() {
        const Level level;
        auto box = [](const std::string& name, const Box& b) -> GameObject& {
            GameObject& object = GameObject::Create(name);
            object.transform().SetPosition(b.centre);
            object.AddComponent<BoxCollider>().SetSize(b.size);
            return object;
        };
        for (const Box& b : level.track) box("Track", b);
        for (const Box& b : level.props) box("Crate", b).AddComponent<Rigidbody>().SetMass(kPropMass);
        for (const Box& b : level.triggers) {
            GameObject& gate = box("Checkpoint", b);
            gate.SetLayer(kTriggerLayer);
            gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
        }
        GameObject& body = box("Car", {kCarStart, kCarSize});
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

// ---------------------------------------------------------------------------------------------
// The same scene on Bullet alone

btScalar Average(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}

struct RawScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* car = nullptr;
    btSphereShape wheel{kWheelRadius};
    float wheelHits = 0;

    btRigidBody* AddBox(const Box& b, float mass, int group, int mask) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform.setOrigin(btVector3(b.centre.x, b.centre.y, b.centre.z));
        info.m_friction = kFriction;
        auto body = std::make_unique<btRigidBody>(info);
        body->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
        btRigidBody* raw = body.get();
        world.addRigidBody(raw, group, mask);
        objects.push_back(std::move(body));
        return raw;
    }

    RawScene() {
        gCalculateCombinedFrictionCallback = &Average;
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        const Level level;
        const int all = btBroadphaseProxy::AllFilter;
        for (const Box& b : level.track)
            AddBox(b, 0, btBroadphaseProxy::StaticFilter, all ^ btBroadphaseProxy::StaticFilter);
        for (const Box& b : level.props) AddBox(b, kPropMass, btBroadphaseProxy::DefaultFilter, all);
        for (const Box& b : level.triggers) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            auto gate = std::make_unique<btCollisionObject>();
            gate->setCollisionShape(shapes.back().get());
            gate->getWorldTransform().setOrigin(btVector3(b.centre.x, b.centre.y, b.centre.z));
            gate->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
            gate->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(gate.get(), 1 << kTriggerLayer, all);
            objects.push_back(std::move(gate));
        }
        car = AddBox({kCarStart, kCarSize}, kCarMass, 1 << kCarLayer, all);
    }
};

__attribute__((noinline)) void StepRaw(RawScene& s) {
    btRigidBody& car = *s.car;
    if (car.getCenterOfMassPosition().z() > kTrackEnd) {
        car.setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(),
                                                 btVector3(kCarStart.x, kCarStart.y, kCarStart.z)));
        s.world.updateSingleAabb(&car);
    }
    car.applyCentralForce(btVector3(0, 0, DriveForce(car.getLinearVelocity().z())));
    car.activate(true);
    const btTransform& pose = car.getCenterOfMassTransform();
    const btVector3 up = pose.getBasis().getColumn(1);
    for (Vec3 w : kWheels) {
        const btVector3 hub = pose * btVector3(w.x, w.y, w.z);
        const btVector3 to = hub - up * kWheelReach;
        btCollisionWorld::ClosestConvexResultCallback hit(hub, to);
        hit.m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
        hit.m_collisionFilterMask = ~((1 << kCarLayer) | (1 << kTriggerLayer));
        s.world.convexSweepTest(&s.wheel, btTransform(btQuaternion::getIdentity(), hub),
                                btTransform(btQuaternion::getIdentity(), to), hit);
        if (!hit.hasHit()) continue;
        const float distance = hit.m_closestHitFraction * kWheelReach;
        s.wheelHits += distance;
        const btVector3 offset = hub - car.getCenterOfMassPosition();
        const float speed = car.getVelocityInLocalPoint(offset).dot(up);
        car.applyForce(up * SuspensionForce(distance, speed), offset);
    }
    s.world.stepSimulation(kDt, 0, kDt);
}

// Both scenes settle (the crates fall asleep) before they are measured.
constexpr int kSettleSteps = 300;

void BM_OurStep(benchmark::State& state) {
    OurScene scene;
    for (int i = 0; i < kSettleSteps; ++i) StepOurs(scene);
    for (auto _ : state) StepOurs(scene);
    benchmark::DoNotOptimize(scene.wheelHits);
}

void BM_RawBulletStep(benchmark::State& state) {
    RawScene scene;
    for (int i = 0; i < kSettleSteps; ++i) StepRaw(scene);
    for (auto _ : state) StepRaw(scene);
    benchmark::DoNotOptimize(scene.wheelHits);
}

BENCHMARK(BM_OurStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Prints the benchmarks as usual and keeps each one's best CPU time per step (over
// --benchmark_repetitions, which other work on the machine only ever slows down).
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> microseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name().substr(0, run.benchmark_name().find('/'));
            auto [it, added] = microseconds.emplace(name, run.GetAdjustedCPUTime());
            if (!added) it->second = std::min(it->second, run.GetAdjustedCPUTime());
        }
    }
};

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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    sc::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& us = reporter.microseconds;
    const auto ours = us.find("BM_OurStep");
    const auto raw = us.find("BM_RawBulletStep");
    if (ours != us.end() && raw != us.end() && raw->second > 0) {
        std::printf("physics_step_us ours %.2f raw %.2f\n", ours->second, raw->second);
        std::printf("physics_step_ratio %.3f\n", ours->second / raw->second);
    }
    return 0;
}
