#pragma once
// Lets a kinematic body go when anything hits this object faster than 1 m/s.

#include "level/released_body.h"
#include "platform/physics/collision.h"

namespace sc {

class OnCollisionDisableKinematic final : public ReleasedBody {
public:
    Ref<Rigidbody> rb;

    void Start() override { RememberBody(rb.get()); }
    void OnCollisionEnter(const Collision& collision) override {
        if (collision.relativeSpeed() <= 1) return;
        if (Rigidbody* body = rb.get()) body->SetIsKinematic(false);
    }
    static void Describe(Fields<OnCollisionDisableKinematic>& f) {
        f.add("rb", &OnCollisionDisableKinematic::rb);
    }
};

}  // namespace sc
