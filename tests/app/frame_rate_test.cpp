// The frame counts a window run reports, and the F3 frame-rate display.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/frame_rate.h"
#include "app/frame_rate_display.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"

namespace sc::test {
namespace {

TEST(FrameRate, TheSummaryHasTheFirstFrameFromProcessStartAndTheMedianRate) {
    FrameRate rate;
    // Before a frame is presented both keys are already written, with null as the value, so
    // readers of the summary can rely on finding them.
    nlohmann::ordered_json before;
    rate.AddTo(before);
    EXPECT_TRUE(before["first_frame_seconds"].is_null());
    EXPECT_TRUE(before["fps"].is_null());

    rate.Presented();
    // Five presented frames leave four gaps. Each sleep lasts at least 2 ms, so the median gap
    // can't be shorter and the rate stays below 1 / 0.002 = 500.
    for (int i = 0; i < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        rate.Presented();
    }
    nlohmann::ordered_json summary;
    rate.AddTo(summary);
    ASSERT_TRUE(summary["first_frame_seconds"].is_number());
    EXPECT_GT(summary["first_frame_seconds"].get<double>(), 0) << "the loader ran before it";
    ASSERT_TRUE(summary["fps"].is_number());
    EXPECT_GT(summary["fps"].get<double>(), 0);
    EXPECT_LT(summary["fps"].get<double>(), 500) << "frames 2 ms or more apart";

    FrameRate screenshot;
    // A single frame has no gap to measure, so the rate comes from the drawing time passed in: 1 /
    // 0.004 = 250.
    screenshot.Presented(0.004);
    EXPECT_DOUBLE_EQ(screenshot.medianFps(), 250) << "a lone frame counts its own drawing time";
}

TEST(FrameRateDisplay, F3ShowsAndHidesTheRateAboveEverything) {
    Engine engine;
    FrameRate rate;
    FrameRateDisplay& display = FrameRateDisplay::Create(engine, rate);
    // The key state is set between the begin and end of events and before the engine frame, so the
    // display sees the press in that same frame.
    auto frame = [&](bool f3) {
        Input::BeginEvents();
        Input::SetKey(Key::F3, f3);
        Input::EndEvents(1.0f / 60);
        engine.Frame(1.0 / 60);
        rate.Presented();
    };
    // Counts the texts in the draw list that hold a frame rate, which checks what would be drawn
    // and not just the display's own flag.
    auto drawnTexts = [] {
        int texts = 0;
        for (const UiDrawCommand& c : BuildUiDrawList())
            if (c.kind == UiDrawCommand::Kind::Text && c.text.find(" fps ") != std::string::npos)
                ++texts;
        return texts;
    };
    frame(false);
    EXPECT_FALSE(display.shown());
    EXPECT_EQ(drawnTexts(), 0);
    frame(true);
    EXPECT_TRUE(display.shown());
    // The key has to come up between presses for the second one to count as new. This frame also
    // shows that a release leaves the display on.
    frame(false);
    EXPECT_EQ(drawnTexts(), 1);
    frame(true);
    EXPECT_FALSE(display.shown()) << "a second press hides it";
    EXPECT_EQ(drawnTexts(), 0);
}

}  // namespace
}  // namespace sc::test
