/*
 * Builds a canvas with one text label on an object kept across scene loads, then refreshes the
 * label from a FrameRate that it only reads. The component sits on the holder, and hiding switches
 * off just the label, so the holder stays active to notice the next F3 press.
 */
#include "app/frame_rate_display.h"

#include <cmath>

#include "app/frame_rate.h"
#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sc {
namespace {

constexpr int kAboveEverything = 1 << 20;  // sorting order of its canvas

}  // namespace

FrameRateDisplay& FrameRateDisplay::Create(Engine& engine, const FrameRate& rate) {
    GameObject& holder = engine.CreateObject("FrameRateDisplay", nullptr);
    engine.DontDestroyOnLoad(holder);
    holder.AddComponent<Canvas>().sortingOrder = kAboveEverything;
    GameObject& label = engine.CreateObject("FrameRateText", &holder.transform());
    RectTransform& rect = label.AddComponent<RectTransform>();
    // Anchors and pivot share the corner, so the offset below moves the box 24 left and 16 down
    // from it.
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(1, 0);  // top-right corner
    rect.anchoredPosition = Vec2(-24, 16);
    rect.sizeDelta = Vec2(420, 48);
    Text& text = label.AddComponent<Text>();
    text.fontSize = 32;
    text.alignment = TextAlignment::Right;
    text.color = Color(1, 1, 0.3f, 1);
    label.SetActive(false);
    FrameRateDisplay& display = holder.AddComponent<FrameRateDisplay>();
    display.rate_ = &rate;
    display.text_ = &text;
    return display;
}

bool FrameRateDisplay::shown() const { return text_ && text_->gameObject().activeSelf(); }

void FrameRateDisplay::Update() {
    if (!text_) return;
    // Toggling comes before the visibility test, so the press that shows the label also fills it
    // in the same frame.
    if (Input::GetKeyDown(Key::F3)) text_->gameObject().SetActive(!shown());
    if (!shown()) return;
    text_->text = Format("{0} fps  {1:F1} ms", static_cast<int>(std::lround(rate_->recentFps())),
                         rate_->lastFrameMs());
}

}  // namespace sc
