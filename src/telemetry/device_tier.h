#pragma once
// The performance tier the device is sorted into at start-up. Low switches advertising and
// analytics off and unlocks the whole game at a first start; several effects run only on High.

#include "platform/engine/enum_names.h"

namespace sc {

enum class DeviceTier { Low = 0, Mid = 1, High = 2 };
SC_ENUM_NAMES(DeviceTier, Low, Mid, High)

/// The tier of a device with that much memory in megabytes: negative (not reported) High,
/// 0 to 2000 Low, 2001 to 4000 Mid, above High. A boundary belongs to the lower tier.
DeviceTier TierForMemory(int megabytes);

/// What a tier sets at start-up.
struct TierSettings {
    int qualityPreset;    ///< 0..2
    int targetFrameRate;  ///< frames per second
    bool fog;
};
TierSettings SettingsForTier(DeviceTier tier);

/// The tier recorded for this device; High until one is recorded. Safe from any thread.
DeviceTier RecordedDeviceTier();
/// Records the device's tier: the runner before anything is created (from the device's memory
/// or --device-tier), the quality handler at start-up, tests.
void RecordDeviceTier(DeviceTier tier);

}  // namespace sc
