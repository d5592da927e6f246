#pragma once
// The game's one random stream. Seeded once by the runner so that a headless run with the same
// seed and input repeats exactly; the generator is our own, so the numbers are the same on every
// platform and library version. Main thread only: another thread drawing from it would make the
// order of draws, and so the run, unrepeatable.

#include <array>
#include <cstdint>

#include "platform/engine/math.h"

namespace sc {

class Random {
public:
    /// Everything the stream remembers; save it and give it back to SetState to replay draws.
    struct State {
        std::array<uint32_t, 4> words{};
        friend bool operator==(const State&, const State&) = default;
    };

    /// Restarts the stream from seed. Before the first call the stream is as after InitState(0).
    static void InitState(uint32_t seed);
    static State state();
    static void SetState(const State& state);

    /// Integer in [min, max); min when min == max; in (max, min] when max < min.
    static int Range(int min, int max);
    /// Float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Float in [0, 1], both ends included.
    static float value();
    /// Point inside or on the sphere of radius 1.
    static Vec3 insideUnitSphere();
    /// Point on the sphere of radius 1.
    static Vec3 onUnitSphere();
    /// Point inside or on the circle of radius 1.
    static Vec2 insideUnitCircle();
    /// Rotation drawn uniformly from all rotations.
    static Quat rotation();

private:
    static uint32_t Next();
};

}  // namespace sc
