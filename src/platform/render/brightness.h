#pragma once
// The game's own brightness: a scale applied to the finished frame, since a desktop game does not
// own the monitor's. Set from the settings' slider (0 to 1); the slider's low end keeps the
// picture visible. Main thread.

namespace sc {

class Brightness {
public:
    /// The frame's scale at the slider's ends; 1 (unchanged) at kNeutralSlider.
    static constexpr float kMinScale = 0.35f;
    static constexpr float kMaxScale = 1.35f;
    static constexpr float kNeutralSlider = 0.65f;

    /// Takes a slider value; out of 0..1 (or not a number) it is clamped (or neutral).
    static void SetSlider(float slider);
    static float slider() { return slider_; }
    /// kMinScale + slider × (kMaxScale − kMinScale).
    static float scale();

private:
    static inline float slider_ = kNeutralSlider;
};

}  // namespace sc
