#include "app/quality_governor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/render_settings.h"

namespace sc {
namespace {

constexpr size_t kJudgedFrames = 90;  // a second and a half at 60 fps
// Slower than this share of the asked frame time is too slow. Loose enough that a display
// refreshing at 50 Hz under a 60 fps target is left alone.
constexpr double kTooSlow = 1.25;
// Longer than this is a stall (a load, a window not shown), not the renderer's pace.
constexpr double kStallSeconds = 0.25;

}  // namespace

void QualityGovernor::Hold() const {
    if (!QualitySettings::chosenByPlayer && QualitySettings::GetQualityLevel() > ceiling_)
        QualitySettings::SetQualityLevel(ceiling_);
}

void QualityGovernor::Presented(double frameSeconds, int targetFrameRate) {
    if (QualitySettings::chosenByPlayer) return;
    if (!std::isfinite(frameSeconds) || frameSeconds <= 0 || frameSeconds > kStallSeconds) return;
    recent_.push_back(frameSeconds);
    if (recent_.size() < kJudgedFrames) return;
    std::nth_element(recent_.begin(), recent_.begin() + recent_.size() / 2, recent_.end());
    const double median = recent_[recent_.size() / 2];
    recent_.clear();
    const double asked = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    const int level = QualitySettings::GetQualityLevel();
    if (median <= asked * kTooSlow || level == 0) return;
    ceiling_ = level - 1;
    QualitySettings::SetQualityLevel(ceiling_);
    Log::Info("Render: frames take {0:F1} ms against the {1:F1} ms asked at quality {2}; "
              "drawing at quality {3}",
              median * 1000, asked * 1000, level, ceiling_);
}

}  // namespace sc
