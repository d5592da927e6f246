#include "platform/render/frame_pacer.h"

#include <thread>

#include "platform/engine/render_settings.h"

namespace sc {

double FramePacer::Pace() {
    const int target = Application::targetFrameRate;
    if (target > 0) {
        const auto due = last_ + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(1.0 / target));
        std::this_thread::sleep_until(due);
    }
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return elapsed;
}

}  // namespace sc
