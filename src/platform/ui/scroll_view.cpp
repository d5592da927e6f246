#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas.h"

namespace sc {
namespace {

// How far the content may move along one axis from where it is, so that it still covers the
// view (content smaller than the view stays at the view's start).
float Allowed(float delta, float viewStart, float viewSize, float contentStart, float contentSize) {
    const float minStart = viewStart + std::min(0.0f, viewSize - contentSize);
    const float target = std::clamp(contentStart + delta, minStart, viewStart);
    return target - contentStart;
}

}  // namespace

void ScrollView::Drag(Vec2 screenDelta) { MoveContent(screenDelta); }

void ScrollView::Scroll(float notches) {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale =
        canvas ? canvas->ScaleFactor(Vec2(Screen::width(), Screen::height())) : 1.0f;
    const float pixels = notches * scrollSensitivity * scale;
    MoveContent(vertical ? Vec2(0, pixels) : Vec2(pixels, 0));
}

void ScrollView::MoveContent(Vec2 screenDelta) {
    RectTransform* moved = content.get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!moved || !view) return;
    const UiRect v = view->ScreenRect(), c = moved->ScreenRect();
    Vec2 delta(0);
    if (horizontal) delta.x = Allowed(screenDelta.x, v.x, v.width, c.x, c.width);
    if (vertical) delta.y = Allowed(screenDelta.y, v.y, v.height, c.y, c.height);
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale =
        canvas ? canvas->ScaleFactor(Vec2(Screen::width(), Screen::height())) : 1.0f;
    moved->anchoredPosition += delta / scale;
}

}  // namespace sc
