#pragma once
// Pushes its own body along world +z with a continuous force for the first 2 s of the level.

#include "core/base_component.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

namespace sc {

class ApplyForce final : public BaseComponent {
public:
    int force = 250000;  ///< newtons
    float timer = 0;     ///< seconds of physics steps so far

    void FixedUpdate() override {
        timer += Time::fixedDeltaTime();
        if (timer >= 2) return;
        if (Rigidbody* body = GetComponent<Rigidbody>())
            body->AddForce(Vec3(0, 0, 1) * float(force), ForceMode::Force);
    }
    static void Describe(Fields<ApplyForce>& f) {
        f.add("force", &ApplyForce::force).add("timer", &ApplyForce::timer);
    }
};

}  // namespace sc
