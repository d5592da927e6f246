#pragma once
// Marks a camera-view trigger volume with the lowest device tier it is meant for; the level
// container keeps it active only on devices of that tier or a lower one.

#include "core/base_component.h"
#include "telemetry/device_tier.h"

namespace sc {

class CameraTriggerObject final : public BaseComponent {
public:
    DeviceTier deviceTier = DeviceTier::High;  ///< active on devices of this tier and lower

    DeviceTier GetDeviceTier() const { return deviceTier; }
    /// True when the trigger belongs on a device of this tier: its own tier or a higher one.
    bool ActiveOn(DeviceTier device) const { return deviceTier >= device; }

    static void Describe(Fields<CameraTriggerObject>& f) {
        f.add("deviceTier", &CameraTriggerObject::deviceTier);
    }
};

}  // namespace sc
