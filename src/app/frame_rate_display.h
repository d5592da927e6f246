#pragma once
// The window's frame-rate display: F3 shows and hides the frames per second and the last
// frame's milliseconds in the top-right corner, above every other canvas. Lives on an object
// kept across scene loads.

#include "platform/engine/component.h"

namespace sc {

class Engine;
class FrameRate;
class Text;

class FrameRateDisplay final : public Component {
public:
    /// Builds the display, hidden, reading `rate`, which must outlive it.
    static FrameRateDisplay& Create(Engine& engine, const FrameRate& rate);

    void Update() override;
    bool shown() const;

private:
    const FrameRate* rate_ = nullptr;
    Ref<Text> text_;
};

}  // namespace sc
