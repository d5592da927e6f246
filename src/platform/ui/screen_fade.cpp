/*
 * Fades the alpha of the image on this object and leaves its colour alone. A trigger sets both
 * ends of the fade, and Update moves the opacity until it equals the target.
 */
#include "platform/ui/screen_fade.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"

namespace sc {

void ScreenFade::Start() {
    // Starting with both values at the image's own alpha keeps Update idle until a trigger comes.
    if (const Image* image = GetComponent<Image>()) opacity_ = target_ = image->color.a;
    if (!startTrigger.empty()) SetTrigger(startTrigger);
}

void ScreenFade::SetTrigger(const std::string& triggerName) {
    if (triggerName == "FadeIn") {
        opacity_ = 1;
        target_ = 0;
    } else if (triggerName == "FadeOut") {
        opacity_ = 0;
        target_ = 1;
    } else {
        Log::Warning("ScreenFade: {0} has no trigger \"{1}\"", name(), triggerName);
        return;
    }
    Apply();
}

void ScreenFade::Update() {
    if (opacity_ == target_) return;
    // Without a usable duration the step is 1, the full range, so the next Update completes the
    // fade.
    const float step = std::isfinite(duration) && duration > 0
                           ? Time::unscaledDeltaTime() / duration
                           : 1.0f;
    opacity_ = Mathf::MoveTowards(opacity_, target_, step);
    Apply();
}

void ScreenFade::Apply() {
    if (Image* image = GetComponent<Image>()) image->color.a = opacity_;
}

}  // namespace sc
