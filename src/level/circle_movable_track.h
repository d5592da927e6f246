/*
 * Both directions of the swap go through Show, which gives the two objects opposite states: Start
 * and a respawn select the original track, the animation's call selects the replacement. The
 * respawn handler is registered in OnEnable and removed in OnDisable.
 */
#pragma once
// Swaps one track object for another when the level data calls EnableObjectBehaviour (an
// animation's key). A respawn swaps them back.

#include "core/base_component.h"
#include "level/respawn_restore.h"

namespace sc {

class CircleMovableTrack final : public BaseComponent {
public:
    Ref<GameObject> TrackObjectToEnable;
    Ref<GameObject> TrackObjectToDisable;

    // Puts the pair into a known state, whichever of them the scene had active.
    void Start() override { Show(false); }
    void OnEnable() override { ListenForRespawn(*this, &CircleMovableTrack::HandlePlayerRespawned, true); }
    void OnDisable() override { ListenForRespawn(*this, &CircleMovableTrack::HandlePlayerRespawned, false); }
    void EnableObjectBehaviour() { Show(true); }

    static void Describe(Fields<CircleMovableTrack>& f) {
        f.add("TrackObjectToEnable", &CircleMovableTrack::TrackObjectToEnable)
            .add("TrackObjectToDisable", &CircleMovableTrack::TrackObjectToDisable);
        f.op("EnableObjectBehaviour", &CircleMovableTrack::EnableObjectBehaviour);
    }

private:
    void HandlePlayerRespawned() { Show(false); }
    // Each reference is checked by itself, so with one unset the other is still switched.
    void Show(bool swapped) {
        if (GameObject* on = TrackObjectToEnable.get()) on->SetActive(swapped);
        if (GameObject* off = TrackObjectToDisable.get()) off->SetActive(!swapped);
    }
};

}  // namespace sc
