#pragma once
// The HUD strip over the distance bar with one marker per checkpoint, at the checkpoint's
// distance from start to finish. Checkpoints within 50 m of the start get none.

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/template.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class CheckPointManagerUI final : public BaseComponent {
public:
    Ref<RectTransform> CheckPointHUD;  ///< the strip; markers are laid out across its width
    TemplateRef CheckPointMarkerPrefab;  ///< a marker with an Image
    OnCheckPointAdded* OnCheckPointAddedEvent = nullptr;

    /// The marker's x across a strip `width` wide for a checkpoint at `c` between a start at `a`
    /// and a finish at `b` (metres along the track), or a negative value for no marker.
    static float MarkerX(float a, float b, float c, float width);

    void OnEnable() override;
    void OnDisable() override;
    void HandleOnCheckPointAddedEvent(Checkpoint& checkPoint);

    static void Describe(Fields<CheckPointManagerUI>& f);
};

}  // namespace sc
