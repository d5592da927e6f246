#pragma once
// Plays its object's animation at a random speed, so that copies of one hazard do not move in
// step: AnimationSpeedHandler from 0.5 to 0.7, BeachPipe from 0.5 to 0.6.

#include "core/base_component.h"
#include "platform/animation/animator.h"
#include "platform/engine/random.h"

namespace sc {

template <int MaxTenths>
class RandomAnimationSpeed : public BaseComponent {
public:
    Ref<Animator> _animator;  ///< its own animator, found before the first frame

    void Start() override {
        if (!_animator) _animator = GetComponent<Animator>();
        if (Animator* animator = _animator.get()) animator->speed = Random::Range(0.5f, MaxTenths / 10.0f);
    }
    template <class T>
    static void Describe(Fields<T>& f) {
        f.add("_animator", &RandomAnimationSpeed::_animator);
    }
};

class AnimationSpeedHandler final : public RandomAnimationSpeed<7> {};
class BeachPipe final : public RandomAnimationSpeed<6> {};

}  // namespace sc
