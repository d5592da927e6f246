// The player's car (its controller, four wheels with their own sphere casts, collision rules)
// driven at full gas over the physics benchmarks' level, one fixed step at a time, against the
// raw-Bullet car on the same level in the same run; prints "vehicle_step_ratio R".
//
//   vehicle_bench --benchmark_repetitions=5    the benchmarks and the ratio (best runs)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/component_types.h"
#include "bench_scene.h"
#include "driving_scene.h"
#include "level_box.h"
#include "ratio_against_raw.h"
#include "core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/template.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/car_controller.h"
#include "vehicle/inputs.h"

namespace sc::bench {

struct CarScene {
    Log::Capture quiet;  // the car's per-step log lines stay out of the timings' output
    BenchData data{"stuntcar-vehicle-bench", {"vehicles"}};
    Engine engine;
    Rigidbody* car = nullptr;

    CarScene() {
        StartBenchScene(engine, data, kDt);
        BuildDrivingLevel();
        GameObject::Create("Inputs").AddComponent<Inputs>().gas_input(true);
        const Template* red = Template::Load("vehicles/rocket_car_red");
        GameObject& body = Instantiate(*red, Vec3(0, 1.5f, kCarStart.z), Quat(1, 0, 0, 0));
        car = body.GetComponent<Rigidbody>();
    }
};

void BM_CarStep(benchmark::State& state) { TimeDrivingScene<CarScene>(state); }


BENCHMARK(BM_CarStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);


}  // namespace sc::bench

int main(int argc, char** argv) {
    return sc::bench::RunAgainstRaw(argc, argv, "vehicle_step", "BM_CarStep", "car");
}
