#pragma once
// A full-screen picture that fades the view in or out: the image on this object goes from
// opaque to clear on the trigger "FadeIn" (the scene appears) and from clear to opaque on
// "FadeOut", over `duration` seconds of real time, so a paused game still fades. `startTrigger`
// is set when the component starts. Main thread only.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class ScreenFade final : public Component {
public:
    float duration = 1;        ///< seconds of real time a fade takes
    std::string startTrigger;  ///< "FadeIn", "FadeOut" or empty: the trigger set at the start

    void Start() override;
    void Update() override;

    /// "FadeIn" or "FadeOut"; another name is logged and changes nothing.
    void SetTrigger(const std::string& triggerName);
    /// 0 clear to 1 opaque, now.
    float opacity() const { return opacity_; }

    static void Describe(Fields<ScreenFade>& f) {
        f.add("duration", &ScreenFade::duration).add("startTrigger", &ScreenFade::startTrigger);
        f.op("SetTrigger", &ScreenFade::SetTrigger);
    }

private:
    void Apply();

    float opacity_ = 1;
    float target_ = 1;
};

}  // namespace sc
