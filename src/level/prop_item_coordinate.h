#pragma once
// Where a broken prop stood, so that the level can put a fresh copy back after a respawn.
// Records are shared and told apart by identity, never by value.

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace sc {

struct PropItemCoordinate {
    PropItemCoordinate(Vec3 _position, Quat _rotation, Vec3 _scale)
        : propPosition(_position), propRotation(_rotation), propScale(_scale) {}

    Vec3 propPosition;  ///< local position when it broke, metres
    Quat propRotation;  ///< local rotation
    Vec3 propScale;     ///< local scale
    /// The parent the pose is local to; null: the level container. A prop placed in a group
    /// comes back in that group, where its pose means what it meant.
    Ref<Transform> propParent;
    /// The broken prop itself while it waits to be destroyed: a respawn removes it at once, so a
    /// prop never stands twice in its place.
    Ref<GameObject> brokenProp;
};

}  // namespace sc
