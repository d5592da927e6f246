#pragma once
// The reward a counted flip leaves where it happened: a gold coin that rises and spins out of
// a burst of sparks, then is gone.

#include "core/base_component.h"
#include "platform/render/particle_system.h"

namespace sc {

class FlipRewardEffect final : public BaseComponent {
public:
    Ref<Transform> coin;           ///< the spinning coin
    Ref<ParticleSystem> sparks;    ///< the burst
    float riseSpeed = 3;           ///< metres per second
    float spinSpeed = 600;         ///< degrees per second about the vertical
    float burstSeconds = 0.15f;    ///< the sparks fly this long
    float lifetime = 1.3f;         ///< seconds of game time until the effect is gone

    void Start() override;
    void Update() override;

    static void Describe(Fields<FlipRewardEffect>& f) {
        f.add("coin", &FlipRewardEffect::coin).add("sparks", &FlipRewardEffect::sparks);
        f.add("riseSpeed", &FlipRewardEffect::riseSpeed)
            .add("spinSpeed", &FlipRewardEffect::spinSpeed);
        f.add("burstSeconds", &FlipRewardEffect::burstSeconds)
            .add("lifetime", &FlipRewardEffect::lifetime);
    }

private:
    float age_ = 0;  // seconds
    Vec3 coinStart_{0};
    Vec3 coinScale_{1};
    bool gone_ = false;
};

}  // namespace sc
