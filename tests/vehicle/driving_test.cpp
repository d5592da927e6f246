#include <cstdio>

#include <gtest/gtest.h>

#include "test_track.h"

namespace sc::test {
namespace {

TEST(Probe, Drive) {
    for (int index = 0; index < 4; ++index) {
        TestTrack track(index);
        const Vec3 start = track.position();
        std::printf("car %d start %.2f %.2f %.2f\n", index, start.x, start.y, start.z);
        track.RunFor(1);
        std::printf("  settled y %.3f vy %.3f pitch %.2f\n", track.position().y, track.body().velocity().y,
                    CarController::PitchAngle(track.car().transform().forward()));
        track.controls().gas_input(true);
        double t = 0;
        while (track.position().z - start.z < 200 && t < 30) { track.RunFor(0.5); t += 0.5;
            std::printf("  t %.1f z %.1f y %.2f v %.2f pitch %.1f air %d\n", t, track.position().z, track.position().y, track.speed(),
                    CarController::PitchAngle(track.car().transform().forward()), track.car().is_in_air);
        }
        track.controls().gas_input(false);
        const float z0 = track.position().z;
        track.RunFor(20);
        std::printf("  stop dist %.1f v %.2f\n", track.position().z - z0, track.speed());
    }
}

}  // namespace
}  // namespace sc::test
