#pragma once
// What a level object that changes the track remembers of its start, so that a respawn at a
// checkpoint before it finds the track as it was: the local pose of one object and, when it has
// one, whether its body was kinematic (with its motion stopped on restoring).

#include "core/game_events.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"

namespace sc {

class RespawnRestore {
public:
    /// Remembers the pose of `target` now, and the kinematic flag of `body` when given.
    void Take(Transform& target, Rigidbody* body = nullptr);
    /// Puts back what Take remembered; nothing for objects gone since.
    void Restore() const;
    bool taken() const { return static_cast<bool>(target_); }

private:
    Ref<Transform> target_;
    Vec3 position_{0};
    Quat rotation_{1, 0, 0, 0};
    Vec3 scale_{1};
    Ref<Rigidbody> body_;
    bool kinematic_ = false;
};

/// The game's OnPlayerRespawned asset, for objects whose data does not name it.
OnPlayerRespawned* PlayerRespawnedEvent();

/// Subscribes `method` of `receiver` to the respawn event in OnEnable, and removes it in
/// OnDisable: the two calls of a component that restores itself on respawn.
template <class C>
void ListenForRespawn(C& receiver, void (C::*method)(), bool listen) {
    OnPlayerRespawned* event = PlayerRespawnedEvent();
    if (!event) return;
    if (listen)
        event->AddListener(receiver, method);
    else
        event->RemoveListener(receiver, method);
}

}  // namespace sc
