#pragma once
// Where a broken prop stood, so that the level can put a fresh copy back after a respawn.
// Records are shared and told apart by identity, never by value.

#include "platform/engine/math.h"

namespace sc {

struct PropItemCoordinate {
    PropItemCoordinate(Vec3 _position, Quat _rotation, Vec3 _scale)
        : propPosition(_position), propRotation(_rotation), propScale(_scale) {}

    Vec3 propPosition;  ///< local position when it broke, metres
    Quat propRotation;  ///< local rotation
    Vec3 propScale;     ///< local scale
};

}  // namespace sc
