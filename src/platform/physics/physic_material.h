#pragma once
// Surface properties of a collider.

#include "platform/engine/fields.h"

namespace sc {

/// Friction and bounce of a surface. Two touching surfaces use the average of their values.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;  ///< Coulomb friction coefficient while sliding, 0 to 1
    float staticFriction = 0.6f;   ///< kept for the game's data; Bullet has one coefficient
    float bounciness = 0.0f;       ///< restitution, 0 (no bounce) to 1 (no energy lost)

    static void Describe(Fields<PhysicMaterial>& f) {
        f.add("dynamicFriction", &PhysicMaterial::dynamicFriction)
            .add("staticFriction", &PhysicMaterial::staticFriction)
            .add("bounciness", &PhysicMaterial::bounciness);
    }
};

}  // namespace sc
