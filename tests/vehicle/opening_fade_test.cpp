// The level opens on black and the car's intro fades the picture in.

#include <gtest/gtest.h>

#include "core/gameplay_world.h"
#include "platform/ui/fade_layer.h"

namespace sc::test {
namespace {

TEST(OpeningFade, TheLevelFadesInFromBlackDuringTheCountdown) {
    GameplayWorld world;
    world.Play(GameplayEnvironment::Desert, 1);
    FadeLayer* fade = FadeLayer::Active();
    // ASSERT rather than EXPECT, because a null layer must end the test before the opacity reads
    // below dereference it.
    ASSERT_TRUE(fade) << "the gameplay scene has its fade layer";
    EXPECT_EQ(fade->opacity(), 1) << "the first frame is black";
    // Time adds up over the RunFor calls, so the checks fall about 0.1, 0.6 and 1.6 s after Play.
    world.RunFor(0.1);
    EXPECT_EQ(fade->opacity(), 1) << "until the intro asks for the fade";
    world.RunFor(0.5);
    // Strict bounds on both sides reject a fade that jumps straight from black to clear.
    EXPECT_GT(fade->opacity(), 0);
    EXPECT_LT(fade->opacity(), 1) << "fading in";
    world.RunFor(1);
    EXPECT_EQ(fade->opacity(), 0);
    EXPECT_EQ(world.game().GetGameState(), GameState::CutScene) << "well before the countdown ends";
}

}  // namespace
}  // namespace sc::test
