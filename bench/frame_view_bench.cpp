// What drawing moving bodies between their physics steps costs a frame: the poses shown before
// LateUpdate and put back after drawing, for 1, 10 and 100 moving bodies (each a car-sized box
// with four child parts, as a car has wheels and a body).
//
//   frame_view_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sc::bench {
namespace {

struct MovingBodies {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Current();

    explicit MovingBodies(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& box = GameObject::Create("Mover");
            box.transform().SetPosition(Vec3(float(i % 10) * 4, 10, float(i / 10) * 8));
            box.AddComponent<BoxCollider>().SetSize(Vec3(2, 1, 4));
            for (int part = 0; part < 4; ++part) GameObject::Create("Part", &box.transform());
            Rigidbody& body = box.AddComponent<Rigidbody>();
            body.SetUseGravity(false);
            body.SetVelocity(Vec3(0, 0, 20));
            body.SetAngularVelocity(Vec3(1, 0, 0));
        }
        world.FixedStep(0.02f);  // a step behind them, so each has two poses to show between
    }
};

void BM_FrameView(benchmark::State& state) {
    MovingBodies scene(static_cast<int>(state.range(0)));
    float fraction = 0.1f;
    for (auto _ : state) {
        scene.world.BeginFrameView(fraction);
        scene.world.EndFrameView();
        fraction = fraction > 0.8f ? 0.1f : fraction + 0.3f;
    }
    state.counters["bodies"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameView)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sc::bench

BENCHMARK_MAIN();
