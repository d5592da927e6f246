#include "core/count_up.h"

#include <algorithm>
#include <cmath>

#include "core/level_reward.h"

namespace sc {
namespace {

constexpr float kPerSecond = 200;

}  // namespace

int CountUpStep(int value, int target, float frameSeconds) {
    if (value >= target) return target;
    const float advance = std::isfinite(frameSeconds) ? kPerSecond * frameSeconds : 0;
    // Compared as floats first: a huge frame time must not overflow the whole number.
    if (advance >= static_cast<float>(target - value)) return target;
    return std::min(target, value + std::max(1, static_cast<int>(advance)));
}

bool CountUp::Advance(float frameSeconds) {
    value = std::max(0, CountUpStep(value, target, frameSeconds));
    if (Text* shown = text.get()) shown->text = RewardLine(value);
    return !done();
}

}  // namespace sc
