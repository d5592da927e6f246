#pragma once
// Where a UI element sits: a rectangle anchored to its parent's rectangle (the screen for a
// canvas's children). Anchors and pivot are fractions of the parent from its top-left corner
// (0, 0) to its bottom-right (1, 1); the offsets are reference pixels, y down, scaled by the
// canvas. Equal anchors fix the size (sizeDelta); apart, they stretch it with the parent.

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/ui/ui_rect.h"

namespace sc {

class Canvas;

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};       ///< the point of the rectangle anchoredPosition places
    Vec2 anchoredPosition{0, 0};  ///< reference pixels from the anchors to the pivot
    Vec2 sizeDelta{100, 100};     ///< reference pixels added to the anchors' span

    /// The rectangle on the current screen, in pixels.
    UiRect ScreenRect() const;
    /// The centre of ScreenRect: a screen point, as the camera's conversions take them.
    Vec2 ScreenCenter() const { return ScreenRect().center(); }
    /// The canvas this element is laid out in, or null outside any canvas.
    Canvas* canvas() const;

    static void Describe(Fields<RectTransform>& f) {
        f.add("anchorMin", &RectTransform::anchorMin)
            .add("anchorMax", &RectTransform::anchorMax)
            .add("pivot", &RectTransform::pivot)
            .add("anchoredPosition", &RectTransform::anchoredPosition)
            .add("sizeDelta", &RectTransform::sizeDelta);
    }
};

}  // namespace sc
