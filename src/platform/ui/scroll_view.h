#pragma once
// A window onto content larger than itself: the player drags it (or turns the mouse wheel
// over it) to move the content, which stays covering the view; what lies outside is clipped.

#include "platform/ui/rect_transform.h"

namespace sc {

class ScrollView final : public Component {
public:
    Ref<RectTransform> content;  ///< moved by scrolling; a child of this view
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;  ///< reference pixels per wheel notch

    /// Moves the content by a drag of `screenDelta` pixels.
    void Drag(Vec2 screenDelta);
    /// Moves the content by wheel notches, positive toward its top.
    void Scroll(float notches);

    static void Describe(Fields<ScrollView>& f) {
        f.add("content", &ScrollView::content).add("horizontal", &ScrollView::horizontal);
        f.add("vertical", &ScrollView::vertical)
            .add("scrollSensitivity", &ScrollView::scrollSensitivity);
    }

private:
    void MoveContent(Vec2 screenDelta);
};

}  // namespace sc
