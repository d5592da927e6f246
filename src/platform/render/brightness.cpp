/*
 * Maps the slider linearly onto the frame's scale: 0.65 gives 0.35 + 0.65 × 1.0 = 1.
 */
#include "platform/render/brightness.h"

#include <algorithm>
#include <cmath>

namespace sc {

void Brightness::SetSlider(float slider) {
    slider_ = std::isfinite(slider) ? std::clamp(slider, 0.0f, 1.0f) : kNeutralSlider;
}

float Brightness::scale() { return kMinScale + slider_ * (kMaxScale - kMinScale); }

}  // namespace sc
