#pragma once
// The timed loop of a benchmark scene whose car drives the benchmark level: a scene type with an
// `engine` and the car's `Rigidbody* car`, stepped one frame at a time, the car sent back to the
// start at the track's end.

#include <benchmark/benchmark.h>

#include "bench_level.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "ratio_against_raw.h"

namespace sc::bench {

template <typename Scene>
__attribute__((noinline)) void StepDrivingScene(Scene& s) {
    if (s.car->position().z > kTrackEnd) s.car->SetPosition(Vec3(0, 1.5f, kCarStart.z));
    s.engine.Frame(kDt);
}

/// Settles a new scene, then times its frames; reports where the car got to.
template <typename Scene>
void TimeDrivingScene(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < kSettleSteps; ++i) StepDrivingScene(scene);
    for (auto _ : state) StepDrivingScene(scene);
    benchmark::DoNotOptimize(scene.car->position());
    state.counters["car_z"] = scene.car->position().z;
}

}  // namespace sc::bench
