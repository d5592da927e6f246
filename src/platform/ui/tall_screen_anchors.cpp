/*
 * Switches the element's anchors by screen shape, checked on enabling and in each Update; a square
 * screen counts as wide.
 */
#include "platform/ui/tall_screen_anchors.h"

#include "platform/engine/game_object.h"
#include "platform/input/screen.h"
#include "platform/ui/rect_transform.h"

namespace sc {

void TallScreenAnchors::Awake() {
    if (const RectTransform* rect = GetComponent<RectTransform>()) {
        // Saved before Apply first overwrites the anchors, since they are the only record of the
        // wide layout.
        wideMin_ = rect->anchorMin;
        wideMax_ = rect->anchorMax;
    }
}

void TallScreenAnchors::OnEnable() { Apply(); }

void TallScreenAnchors::Update() { Apply(); }

void TallScreenAnchors::Apply() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const bool tall = Screen::height() > Screen::width();
    rect->anchorMin = tall ? anchorMin : wideMin_;
    rect->anchorMax = tall ? anchorMax : wideMax_;
}

}  // namespace sc
