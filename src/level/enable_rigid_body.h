#pragma once
// Lets a kinematic body fall when the car enters the trigger.

#include "level/player_tags.h"
#include "level/released_body.h"

namespace sc {

class EnableRigidBody final : public ReleasedBody {
public:
    Ref<Rigidbody> rigid;

    void Start() override { RememberBody(rigid.get()); }
    void OnTriggerEnter(Collider& other) override {
        if (!OwnTagIsPlayer(other)) return;
        if (Rigidbody* body = rigid.get()) body->SetIsKinematic(false);
    }
    static void Describe(Fields<EnableRigidBody>& f) { f.add("rigid", &EnableRigidBody::rigid); }
};

}  // namespace sc
