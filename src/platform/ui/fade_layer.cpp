/*
 * Runs one fade at a time by moving the current opacity toward a target and writing it into the
 * Image as black with that alpha. FadeTo sets target and rate, Update steps until both values are
 * equal, and Show does the writing. Enabled layers sit in a shared list in order of enabling,
 * whose front is the active one.
 */
#include "platform/ui/fade_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"

namespace sc {
namespace {

std::vector<FadeLayer*>& Registry() {
    static std::vector<FadeLayer*> layers;
    return layers;
}

}  // namespace

FadeLayer* FadeLayer::Active() { return Registry().empty() ? nullptr : Registry().front(); }

void FadeLayer::Awake() {
    image_ = GetComponent<Image>();
    if (!image_) {
        Log::Warning("FadeLayer {0}: no Image on the object; nothing fades", name());
        return;
    }
    image_->raycastTarget = false;
    opacity_ = target_ = std::clamp(image_->color.a, 0.0f, 1.0f);  // as the layout sets it
}

void FadeLayer::OnEnable() { Registry().push_back(this); }

void FadeLayer::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void FadeLayer::FadeFromBlack(float seconds) {
    // Jumps to full black first, whereas FadeToBlack starts from the opacity reached so far, so a
    // fade under way reverses without a jump.
    opacity_ = 1;
    FadeTo(0, seconds);
}

void FadeLayer::FadeToBlack(float seconds) { FadeTo(1, seconds); }

bool FadeLayer::SetTrigger(const std::string& name) {
    if (name == "FadeIn") {
        FadeFromBlack(duration);
        return true;
    }
    if (name == "FadeOut") {
        FadeToBlack(duration);
        return true;
    }
    Log::Warning("FadeLayer {0}: no fade named {1}", this->name(), name);
    return false;
}

void FadeLayer::FadeTo(float target, float seconds) {
    target_ = target;
    // Zero, negative, NaN and infinite times all finish at once; 0.8 seconds gives a rate of 1.25
    // per second.
    const bool now = !(seconds > 0) || !std::isfinite(seconds);
    rate_ = now ? 0 : 1 / seconds;
    if (now) opacity_ = target_;
    Show();
}

void FadeLayer::Update() {
    if (!fading()) return;
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float step = rate_ * dt;
    // Clamping to the target makes the two floats exactly equal, which is what ends fading().
    opacity_ = opacity_ < target_ ? std::min(opacity_ + step, target_)
                                  : std::max(opacity_ - step, target_);
    Show();
}

void FadeLayer::Show() {
    if (image_) image_->color = Color{0, 0, 0, opacity_};
}

}  // namespace sc
