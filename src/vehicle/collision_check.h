#pragma once
// What the car's touches mean for the level. For now one rule: entering the finish volume (tag
// "finish") completes the level.

#include "core/base_component.h"

namespace sc {

class Collider;

class CollisionCheck final : public BaseComponent {
public:
    static inline Ref<CollisionCheck> Instance;

    bool IsCarDestroyed = false;  ///< the car is a wreck; it completes nothing then

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

private:
    /// Finish effects and sounds, then the game manager's finish sequence.
    void CompleteLevel();
};

}  // namespace sc
