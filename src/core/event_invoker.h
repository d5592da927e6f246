#pragma once
// Raises one payload-free event from scene data: a button or an animation event calls
// InvokeCustomEvent by name.

#include "core/base_component.h"
#include "core/game_event_asset.h"

namespace sc {

class EventInvoker final : public BaseComponent {
public:
    GameEventAsset* CustomEvent = nullptr;  ///< the event to raise, set in the scene data

    /// Raises CustomEvent; logs when none is set.
    void InvokeCustomEvent();

    static void Describe(Fields<EventInvoker>& f);
};

}  // namespace sc
