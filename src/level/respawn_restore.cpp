/*
 * Take captures a local pose and a body's kinematic flag, and Restore writes them back as often as
 * it is asked.
 */
#include "level/respawn_restore.h"

#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"

namespace sc {

void RespawnRestore::Take(Transform& target, Rigidbody* body) {
    target_ = target;
    position_ = target.localPosition();
    rotation_ = target.localRotation();
    scale_ = target.localScale();
    body_ = body;
    kinematic_ = body && body->isKinematic();
}

void RespawnRestore::Restore() const {
    Transform* target = target_.get();
    if (!target) return;
    Rigidbody* body = body_.get();
    // Motion is cleared while the body is still dynamic, before its old flag returns; otherwise a
    // dynamic body would keep its speed.
    if (body && !body->isKinematic()) {
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
    target->SetLocalPositionAndRotation(position_, rotation_);
    target->SetLocalScale(scale_);
    if (body) body->SetIsKinematic(kinematic_);
}

OnPlayerRespawned* PlayerRespawnedEvent() {
    if (!Engine::HasCurrent()) return nullptr;
    // An asset of another type gives null, and ListenForRespawn then does nothing.
    return dynamic_cast<OnPlayerRespawned*>(Engine::Current().events().Find("OnPlayerRespawned"));
}

}  // namespace sc
