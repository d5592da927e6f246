/*
 * Computes a screen rectangle by recursion up the parents. It ends at an object with a Canvas, or
 * at one whose parent has no RectTransform, and both take the whole screen as their base.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas.h"

namespace sc {
namespace {

UiRect ScreenBounds() {
    return UiRect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float ScaleOf(const Canvas* canvas) {
    return canvas ? canvas->ScaleFactor(Vec2(Screen::width(), Screen::height())) : 1.0f;
}

}  // namespace

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

UiRect RectTransform::ScreenRect() const {
    if (GetComponent<Canvas>()) return ScreenBounds();
    const Transform* parentTransform = transform().parent();
    const RectTransform* parent =
        parentTransform ? parentTransform->gameObject().GetComponent<RectTransform>() : nullptr;
    const UiRect outer = parent ? parent->ScreenRect() : ScreenBounds();
    const float scale = ScaleOf(canvas());

    // Example: in a 1000 by 500 parent at (0, 0), with anchors and pivot at 0.5, sizeDelta 100 by
    // 100 and scale 2, the size is 200 by 200 and the corner (400, 150).
    const Vec2 origin(outer.x, outer.y), span(outer.width, outer.height);
    const Vec2 lo = origin + span * anchorMin;
    const Vec2 hi = origin + span * anchorMax;
    // A negative sizeDelta shrinks a stretched element, at most to zero size.
    const Vec2 size = glm::max(hi - lo + sizeDelta * scale, Vec2(0));
    const Vec2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition * scale;
    const Vec2 corner = pivotPoint - size * pivot;
    return UiRect{corner.x, corner.y, size.x, size.y};
}

}  // namespace sc
