#pragma once
// Puts its object's rotation back when the player respawns (a hammer swung out of place).

#include <string>

#include "core/game_events.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace sc {

class ResetRotation final : public Component {
public:
    OnPlayerRespawned* OnPlayerRespawnedEvent = nullptr;
    Quat initialRotation{1, 0, 0, 0};  ///< world rotation captured when enabled
    std::string f_mod_sound_name;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<ResetRotation>& f) {
        f.add("OnPlayerRespawnedEvent", &ResetRotation::OnPlayerRespawnedEvent);
    }

private:
    void Restore();
};

}  // namespace sc
