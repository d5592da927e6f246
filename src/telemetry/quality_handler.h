#pragma once
// Sorts the device into its tier once, before its first frame, and applies what the tier sets:
// the quality preset, the target frame rate, the fog, and a screen that never sleeps. Everyone
// asks it for the tier. The splash creates it, so the frame rate is capped from the first scene
// on; it is kept across scene loads, and a later copy removes itself.

#include "core/base_component.h"
#include "telemetry/device_tier.h"

namespace sc {

class QualityHandler final : public BaseComponent {
public:
    static inline Ref<QualityHandler> Instance;

    void Awake() override;
    void Start() override;

    /// The tier of this device (the one recorded before anything was created, until Start).
    DeviceTier GetDeviceTier() const;
};

}  // namespace sc
