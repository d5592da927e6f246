/*
 * Sleeps until the frame's share of time since the last call is used up, then measures the next
 * frame from the moment it woke, so a late frame is not made up by shorter ones.
 */
#include "platform/render/frame_pacer.h"

#include <thread>

#include "platform/engine/render_settings.h"

namespace sc {

double FramePacer::Pace(double frameSeconds) {
    const int target = Application::targetFrameRate;
    if (frameSeconds <= 0 && target > 0) frameSeconds = 1.0 / target;
    if (frameSeconds > 0) {
        const auto due = last_ + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(frameSeconds));
        std::this_thread::sleep_until(due);
    }
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return elapsed;
}

}  // namespace sc
