#pragma once
// Fires "AnimationTriggered" on an animator when the car enters the trigger.

#include "core/base_component.h"
#include "level/player_tags.h"
#include "platform/animation/animator.h"

namespace sc {

class AnimationTrigger final : public BaseComponent {
public:
    Ref<Animator> ObjectAnimator;

    void OnTriggerEnter(Collider& other) override {
        if (!OwnTagIsPlayer(other)) return;
        if (Animator* animator = ObjectAnimator.get()) animator->SetTrigger("AnimationTriggered");
    }
    static void Describe(Fields<AnimationTrigger>& f) {
        f.add("ObjectAnimator", &AnimationTrigger::ObjectAnimator);
    }
};

}  // namespace sc
