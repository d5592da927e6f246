// The hardest landings a player can make: a drop from 8 m at top speed, nose up onto the back
// wheels, with a lean held through the touchdown. The suspension absorbs them: no car springs back up.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "test_track.h"

namespace sc::test {
namespace {

TEST(Landing, EveryCarAbsorbsItsWorstLandings) {
    struct Lean { const char* name; void (Inputs::*press)(bool); };
    const std::vector<Lean> leans{{"back lean", &Inputs::back_flip},
                                  {"front lean", &Inputs::front_flip}};
    for (int car : {0, 1, 2, 3}) {
        for (float pitch : {-15.0f, -45.0f}) {  // nose up
            for (const Lean& lean : leans) {
                SCOPED_TRACE(testing::Message() << "car " << car << ", nose up " << -pitch
                                                << " degrees, " << lean.name);
                TestTrack track(car);
                track.Place(Vec3(0, 8, 60), pitch);
                track.body().SetVelocity(Vec3(0, -20, track.car().acceleration));
                (track.controls().*lean.press)(true);
                track.controls().gas_input(true);
                ASSERT_TRUE(track.RunUntil([&] { return !track.car().is_in_air; }, 2));
                const float touchdown = track.position().y;
                float rise = 0;
                for (int frame = 0; frame < 180; ++frame) {
                    if (frame == 15) (track.controls().*lean.press)(false);  // the player lets go
                    track.RunFor(1.0 / 60);
                    rise = std::max(rise, track.position().y - touchdown);
                }
                EXPECT_LT(rise, 0.3f) << "the car never leaves the ground upwards again";
                EXPECT_FALSE(track.car().is_in_air);
                EXPECT_NEAR(CarController::PitchAngle(track.car().transform().forward()), 180, 3)
                    << "back level on its wheels";
                EXPECT_FALSE(track.collisions().IsCarDestroyed);
            }
        }
    }
}

}  // namespace
}  // namespace sc::test
