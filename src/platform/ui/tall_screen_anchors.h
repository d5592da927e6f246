#pragma once
// Other anchors for its element on a screen taller than wide (a phone held upright): a panel
// beside another on a landscape screen goes below it instead. The RectTransform's own anchors
// hold on other screens. Follows the window's shape as it changes.

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class RectTransform;

class TallScreenAnchors final : public Component {
public:
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Describe(Fields<TallScreenAnchors>& f) {
        f.add("anchorMin", &TallScreenAnchors::anchorMin)
            .add("anchorMax", &TallScreenAnchors::anchorMax);
    }

private:
    void Apply();
    Vec2 wideMin_{0}, wideMax_{1};
};

}  // namespace sc
