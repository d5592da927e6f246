#pragma once
// Surface properties of a collider.

#include <algorithm>
#include <cmath>

#include "platform/engine/fields.h"

namespace sc {

/// Friction and bounce of a surface. Two touching surfaces use the average of their values.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;  ///< Coulomb friction coefficient while sliding, 0 to 1
    float staticFriction = 0.6f;   ///< kept for the game's data; Bullet has one coefficient
    float bounciness = 0.0f;       ///< restitution, 0 (no bounce) to 1 (no energy lost)

    /// The values made safe for the solver: frictions not below 0, bounce within 0..1, and the
    /// defaults for values that are not numbers (game data sets these fields directly).
    PhysicMaterial Checked() const {
        auto pick = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
        PhysicMaterial m;
        m.dynamicFriction = std::max(pick(dynamicFriction, 0.6f), 0.0f);
        m.staticFriction = std::max(pick(staticFriction, 0.6f), 0.0f);
        m.bounciness = std::clamp(pick(bounciness, 0.0f), 0.0f, 1.0f);
        return m;
    }

    static void Describe(Fields<PhysicMaterial>& f) {
        f.add("dynamicFriction", &PhysicMaterial::dynamicFriction)
            .add("staticFriction", &PhysicMaterial::staticFriction)
            .add("bounciness", &PhysicMaterial::bounciness);
    }
};

}  // namespace sc
