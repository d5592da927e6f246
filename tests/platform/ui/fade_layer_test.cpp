// The black fade layer: from black, to black, by trigger name, on real or game time.

#include "platform/engine/log.h"
#include "platform/ui/fade_layer.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_draw_list.h"
#include "ui_scene.h"

namespace sc::test {
namespace {

class FadeLayerTest : public UiScene {
protected:
    // MakeRect also adds the Image whose alpha the tests read. Anchors from (0, 0) to (1, 1) with
    // a zero size stretch it over the whole canvas, and the sorting order of 100 puts that canvas
    // above those with lower orders.
    FadeLayer& MakeLayer() {
        GameObject& canvas = MakeCanvas(100);
        GameObject& black = MakeRect(canvas, "FadeImage", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                     {0, 0});
        return black.AddComponent<FadeLayer>();
    }
    float Alpha(const FadeLayer& layer) { return layer.GetComponent<Image>()->color.a; }
    // Advances the engine in steps of 0.02 s, which the input-only Frame of UiScene does not do.
    // The 1e-9 absorbs rounding in the summed steps, so 0.5 s gives 25 frames and not a 26th when
    // t lands just below 0.5.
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
    // One step moves a one-second fade by 0.02, so the tolerance leaves room for a single frame of
    // difference. The 0.4 s fade below moves 0.05 a step and gets 0.06.
    EXPECT_NEAR(layer.opacity(), 0.5f, 0.03f);
    EXPECT_NEAR(Alpha(layer), layer.opacity(), 1e-6f);
    // Runs past the end, 1.1 s in total, so the exact 0 below shows that the opacity stops at its
    // limit.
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
    // The clock is switched in mid-fade. With a time scale of 0, game time adds nothing over the
    // next 25 frames.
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

TEST(ScreenCover, OnlyAnOpaquePlainRectangleOverTheWholeScreenOutsideEveryClipHidesWhatIsUnder) {
    using Kind = UiDrawCommand::Kind;
    auto image = [](UiRect rect, float alpha, const Texture* texture = nullptr) {
        UiDrawCommand c;
        c.rect = rect;
        c.color = Color{0, 0, 0, alpha};
        c.texture = texture;
        return c;
    };
    // The clip spans the whole screen and cuts nothing off, yet a cover inside it still must not
    // count.
    auto clip = [](Kind kind) {
        UiDrawCommand c;
        c.kind = kind;
        c.rect = UiRect{0, 0, 1280, 720};
        return c;
    };
    const UiRect whole{0, 0, 1280, 720}, larger{-5, -5, 1300, 740}, short_{0, 0, 1280, 719};
    // This address belongs to a rectangle, so it must not be dereferenced as a texture. What may
    // count is that it is not null.
    const Texture* picture = reinterpret_cast<const Texture*>(&whole);  // any texture: it may see through
    struct Case {
        const char* what;
        std::vector<UiDrawCommand> commands;
        std::optional<size_t> cover;
    };
    // The expected cover is an index into the command list, clip commands included: after a push
    // and a pop, the image stands at 2.
    const Case cases[] = {
        {"nothing", {}, std::nullopt},
        {"a fade at full black over a badge", {image({10, 10, 50, 50}, 1), image(whole, 1)}, 1},
        {"the last of two covers", {image(whole, 1), image({10, 10, 50, 50}, 1), image(larger, 1)}, 2},
        {"a fade not quite black", {image(whole, 0.99f)}, std::nullopt},
        {"a row of pixels left", {image(short_, 1)}, std::nullopt},
        {"a picture", {image(whole, 1, picture)}, std::nullopt},
        {"inside a clip", {clip(Kind::PushClip), image(whole, 1), clip(Kind::PopClip)}, std::nullopt},
        {"after a clip", {clip(Kind::PushClip), clip(Kind::PopClip), image(whole, 1)}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LastScreenCover(c.commands, Vec2(1280, 720)), c.cover) << c.what;
}

}  // namespace
}  // namespace sc::test
