/*
 * Holds the volume as a step within its own scale; a zero maximum still yields a usable fraction
 * of 1.
 */
#include "platform/device/media_volume.h"

#include <algorithm>

namespace sc {

void MediaVolume::Set(int current, int maximum) {
    maximum_ = std::max(0, maximum);
    current_ = std::clamp(current, 0, maximum_);
}

double MediaVolume::Fraction() {
    return maximum_ > 0 ? static_cast<double>(current_) / static_cast<double>(maximum_) : 1.0;
}

}  // namespace sc
