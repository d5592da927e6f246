/*
 * Keeps every frame interval for the run's median and a separate short count for the display, both
 * fed by Presented from the process clock.
 */
#include "app/frame_rate.h"

#include <algorithm>

#include "platform/engine/process_clock.h"

namespace sc {
namespace {

constexpr double kRecentSeconds = 0.5;

}  // namespace

void FrameRate::Presented(std::optional<double> seconds) {
    const double now = SecondsSinceProcessStart();
    if (!first_) {
        first_ = now;
        windowStart_ = now;
        if (seconds) frames_.push_back(*seconds);
    } else {
        frames_.push_back(now - last_);
        // Counts intervals, so the frame that opened the first window is left out; 30 intervals
        // over 0.6 s give 50.
        ++windowFrames_;
    }
    last_ = now;
    if (now - windowStart_ >= kRecentSeconds) {
        recentFps_ = windowFrames_ / (now - windowStart_);
        windowStart_ = now;
        windowFrames_ = 0;
    }
}

double FrameRate::medianFps() const {
    if (frames_.empty()) return 0;
    std::vector<double> sorted = frames_;
    // With an even count this is the upper middle: 10 and 20 ms give 20 ms, so 50 fps. Sorting a
    // copy keeps the last frame at the back of frames_.
    const auto middle = sorted.begin() + static_cast<long>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle > 0 ? 1 / *middle : 0;
}

void FrameRate::AddTo(nlohmann::ordered_json& summary) const {
    summary["first_frame_seconds"] = first_ ? nlohmann::ordered_json(*first_) : nullptr;
    summary["fps"] = frames_.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(medianFps());
}

}  // namespace sc
