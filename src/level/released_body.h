#pragma once
// Base of the level objects that let a kinematic body go (a ball released, a floor piece that
// falls): it remembers the body's start and puts it back, kinematic again, when the player is
// respawned, so a checkpoint before it finds the track as it was.

#include "core/base_component.h"
#include "level/respawn_restore.h"

namespace sc {

class ReleasedBody : public BaseComponent {
public:
    void OnEnable() override { ListenForRespawn(*this, &ReleasedBody::HandlePlayerRespawned, true); }
    void OnDisable() override { ListenForRespawn(*this, &ReleasedBody::HandlePlayerRespawned, false); }

protected:
    /// Remembers the body's pose and kinematic flag; called before the first frame.
    void RememberBody(Rigidbody* body) {
        if (body) start_.Take(body->transform(), body);
    }
    virtual void HandlePlayerRespawned() { start_.Restore(); }

private:
    RespawnRestore start_;
};

}  // namespace sc
