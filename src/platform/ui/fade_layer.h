#pragma once
// A black layer over the whole picture that fades it in from black or out to black: the
// level's opening fade, scene switches, panels. It drives the opacity of the Image on its own
// object (stretch that object over its canvas, on a canvas drawn above the others); the image
// never takes pointers, so the controls below stay usable while it fades.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class Image;

class FadeLayer final : public Component {
public:
    float duration = 0.8f;      ///< seconds of a fade started by a trigger name
    bool unscaledTime = true;   ///< fades run on real time, also while the game is paused

    /// From black to the clear picture over `seconds` (0: at once).
    void FadeFromBlack(float seconds);
    /// From the clear picture to black over `seconds` (0: at once).
    void FadeToBlack(float seconds);
    /// "FadeIn" fades from black, "FadeOut" to black, each over `duration`; false, with a log
    /// line, for any other name.
    bool SetTrigger(const std::string& name);

    /// 0 clear to 1 black.
    float opacity() const { return opacity_; }
    bool fading() const { return opacity_ != target_; }

    /// The first enabled fade layer, the one the game's fades go to; null when there is none.
    static FadeLayer* Active();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(Fields<FadeLayer>& f) {
        f.add("duration", &FadeLayer::duration).add("unscaledTime", &FadeLayer::unscaledTime);
        f.op("SetTrigger", &FadeLayer::SetTrigger);
    }

private:
    void FadeTo(float target, float seconds);
    void Show();

    Image* image_ = nullptr;
    float opacity_ = 0;
    float target_ = 0;
    float rate_ = 0;  // opacity per second
};

}  // namespace sc
