/*
 * Captures the world rotation once and writes it back on every LateUpdate, overriding turns
 * inherited from the parent.
 */
#include "vehicle/keep_rotation.h"

#include "platform/engine/transform.h"

namespace sc {

void KeepRotation::Start() { OldQuaternion = transform().rotation(); }
void KeepRotation::LateUpdate() { transform().SetRotation(OldQuaternion); }

}  // namespace sc
