#pragma once
// Destroys its own object destroyTime seconds after the car enters its trigger.

#include "core/base_component.h"
#include "level/player_tags.h"
#include "platform/engine/engine.h"

namespace sc {

class destroyAfterTime final : public BaseComponent {
public:
    float destroyTime = 3;  ///< seconds

    void OnTriggerEnter(Collider& other) override {
        if (OwnTagIsPlayer(other)) Destroy(gameObject(), destroyTime);
    }
    static void Describe(Fields<destroyAfterTime>& f) {
        f.add("destroyTime", &destroyAfterTime::destroyTime);
    }
};

/// Destroys its own object when the level data calls Destroy (an animation's last key).
class destroyThis final : public BaseComponent {
public:
    void Destroy() { sc::Destroy(gameObject()); }
    static void Describe(Fields<destroyThis>& f) { f.op("Destroy", &destroyThis::Destroy); }
};

}  // namespace sc
