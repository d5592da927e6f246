// The black fade layer: from black, to black, by trigger name, on real or game time.

#include "platform/engine/log.h"
#include "platform/ui/fade_layer.h"
#include "platform/ui/image.h"
#include "ui_scene.h"

namespace sc::test {
namespace {

class FadeLayerTest : public UiScene {
protected:
    FadeLayer& MakeLayer() {
        GameObject& canvas = MakeCanvas(100);
        GameObject& black = MakeRect(canvas, "FadeImage", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                     {0, 0});
        return black.AddComponent<FadeLayer>();
    }
    float Alpha(const FadeLayer& layer) { return layer.GetComponent<Image>()->color.a; }
    void RunFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02) engine.Frame(0.02);
    }
};

TEST_F(FadeLayerTest, FadesFromAndToBlackOverItsSeconds) {
    FadeLayer& layer = MakeLayer();
    EXPECT_EQ(FadeLayer::Active(), &layer);
    layer.FadeFromBlack(1);
    EXPECT_EQ(Alpha(layer), 1) << "black at once";
    RunFor(0.5);
    EXPECT_NEAR(layer.opacity(), 0.5f, 0.03f);
    EXPECT_NEAR(Alpha(layer), layer.opacity(), 1e-6f);
    RunFor(0.6);
    EXPECT_EQ(layer.opacity(), 0);
    EXPECT_FALSE(layer.fading());
    layer.FadeToBlack(0.4f);
    RunFor(0.2);
    EXPECT_NEAR(layer.opacity(), 0.5f, 0.06f) << "from where it was";
    RunFor(0.3);
    EXPECT_EQ(layer.opacity(), 1);
    layer.FadeFromBlack(0);
    EXPECT_EQ(layer.opacity(), 0) << "no seconds: at once";
    EXPECT_FALSE(layer.GetComponent<Image>()->raycastTarget) << "the controls below stay usable";
}

TEST_F(FadeLayerTest, TriggerNamesAndTheClockItRunsOn) {
    FadeLayer& layer = MakeLayer();
    layer.duration = 1;
    Time::SetTimeScale(0);  // paused
    EXPECT_TRUE(layer.SetTrigger("FadeIn"));
    RunFor(0.5);
    EXPECT_NEAR(layer.opacity(), 0.5f, 0.03f) << "real time runs while the game is paused";
    layer.unscaledTime = false;
    RunFor(0.5);
    EXPECT_NEAR(layer.opacity(), 0.5f, 0.03f) << "game time does not";
    Time::SetTimeScale(1);
    EXPECT_TRUE(layer.SetTrigger("FadeOut"));
    RunFor(1.1);
    EXPECT_EQ(layer.opacity(), 1);
    Log::Capture log;
    EXPECT_FALSE(layer.SetTrigger("Sparkle"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "FadeLayer FadeImage: no fade named Sparkle");
}

}  // namespace
}  // namespace sc::test
