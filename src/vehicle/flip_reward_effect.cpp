/*
 * Computes the coin's height, turn and size from the effect's age on each Update, then destroys
 * the whole object once the lifetime is over.
 */
#include "vehicle/flip_reward_effect.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace sc {
namespace {

constexpr float kShrinkSeconds = 0.3f;  // the coin shrinks away at the end

}  // namespace

void FlipRewardEffect::Start() {
    if (coin) {
        coinStart_ = coin->localPosition();
        coinScale_ = coin->localScale();
    }
}

void FlipRewardEffect::Update() {
    // Keeps a further Update from asking for the destruction twice.
    if (gone_) return;
    age_ += Time::deltaTime();
    if (sparks && sparks->isPlaying() && age_ >= burstSeconds) sparks->Stop();
    if (coin) {
        coin->SetLocalPosition(coinStart_ + Vec3(0, riseSpeed * age_, 0));
        coin->SetLocalRotation(AngleAxis(spinSpeed * age_, Vec3(0, 1, 0)));
        // By default the coin is full size until 1.0 s, half size at 1.15 s and gone at 1.3 s.
        coin->SetLocalScale(coinScale_ * std::clamp((lifetime - age_) / kShrinkSeconds, 0.0f, 1.0f));
    }
    if (age_ >= lifetime) {
        gone_ = true;
        Destroy(gameObject());
    }
}

}  // namespace sc
