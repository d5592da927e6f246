#pragma once
// The root of a UI layout. Its rectangle is the whole screen; lengths inside are in reference
// pixels, scaled so that a layout made for `referenceResolution` keeps its proportions on 16:9,
// 4:3 and 21:9 screens alike.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class Canvas final : public Component {
public:
    Vec2 referenceResolution{1920, 1080};  ///< pixels the layout was made for
    /// 0 scales with the screen's width, 1 with its height, between: a blend of the two.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  ///< canvases of higher order draw above and take pointers first

    /// Screen pixels per reference pixel on a screen of this size; always above 0.
    float ScaleFactor(Vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;
    /// Enabled canvases, lowest sortingOrder first (creation order among equals).
    static std::vector<Canvas*> Sorted();

    static void Describe(Fields<Canvas>& f) {
        f.add("referenceResolution", &Canvas::referenceResolution)
            .add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .add("sortingOrder", &Canvas::sortingOrder);
    }
};

}  // namespace sc
