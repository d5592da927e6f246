#pragma once
// The frames a run has presented: when the first came (from process start, loader included)
// and how fast they followed. Feeds the run summary's "first_frame_seconds" and "fps" and the
// frame-rate display.

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace sc {

class FrameRate {
public:
    /// Notes a frame shown now. `seconds` (optional) is how long it took when no earlier frame
    /// bounds it, as for a single screenshot.
    void Presented(std::optional<double> seconds = std::nullopt);

    /// Seconds from process start to the first frame shown; nothing before one.
    std::optional<double> firstFrameSeconds() const { return first_; }
    /// Frames per second: the median frame time over the whole run, inverted; 0 before one.
    double medianFps() const;
    /// Frames per second over the last half second or so, for the display.
    double recentFps() const { return recentFps_; }
    /// Milliseconds of the last frame.
    double lastFrameMs() const { return frames_.empty() ? 0 : frames_.back() * 1000; }

    /// Adds "first_frame_seconds" and "fps" to a run summary.
    void AddTo(nlohmann::ordered_json& summary) const;

private:
    std::optional<double> first_;
    double last_ = 0;                // process seconds of the last frame
    std::vector<double> frames_;     // seconds between frames
    double windowStart_ = 0;         // process seconds where the recent count began
    int windowFrames_ = 0;
    double recentFps_ = 0;
};

}  // namespace sc
