#pragma once
// The frame drawn around a banner's place, hidden on devices that show no adverts.

#include "core/base_component.h"
#include "platform/ui/canvas.h"

namespace sc {

class AdFrame final : public BaseComponent {
public:
    void Start() override;
    /// The frame's canvas is on exactly when adverts are not removed (tier not Low).
    void HandleAdframeView();

private:
    Ref<Canvas> canvas_;
};

}  // namespace sc
