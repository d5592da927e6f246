#pragma once
// Keeps the player loop at Application::targetFrameRate: waits out what is left of each
// frame's share of a second. A target of -1 (or 0) leaves the pace to the display's refresh.

#include <chrono>

namespace sc {

class FramePacer {
public:
    /// Waits until the current frame has lasted 1 / targetFrameRate seconds since the last
    /// call (or `frameSeconds`, when above 0), then starts the next; returns the seconds since
    /// the last call.
    double Pace(double frameSeconds = 0);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_ = Clock::now();
};

}  // namespace sc
