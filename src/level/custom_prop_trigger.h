#pragma once
// Releases a metal ball (its body stops being kinematic) when something whose tag contains
// "Player" enters the trigger.

#include "level/player_tags.h"
#include "level/released_body.h"

namespace sc {

class CustomPropTrigger final : public ReleasedBody {
public:
    Ref<GameObject> metalBall;

    void Start() override { RememberBody(Ball()); }
    void OnTriggerEnter(Collider& other) override {
        if (!TagContainsPlayer(other)) return;
        if (Rigidbody* body = Ball()) body->SetIsKinematic(false);
    }
    static void Describe(Fields<CustomPropTrigger>& f) {
        f.add("metalBall", &CustomPropTrigger::metalBall);
    }

private:
    Rigidbody* Ball() const {
        GameObject* ball = metalBall.get();
        return ball ? ball->GetComponent<Rigidbody>() : nullptr;
    }
};

}  // namespace sc
