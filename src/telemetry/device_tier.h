#pragma once
// The performance tier the device is sorted into at start-up. Low switches advertising and
// analytics off and unlocks the whole game at a first start; several effects run only on High.

#include "platform/engine/enum_names.h"

namespace sc {

enum class DeviceTier { Low = 0, Mid = 1, High = 2 };
SC_ENUM_NAMES(DeviceTier, Low, Mid, High)

/// The tier recorded for this device; High until one is recorded. Safe from any thread.
DeviceTier RecordedDeviceTier();
/// Records the device's tier: the quality handler at start-up, the --device-tier flag, tests.
void RecordDeviceTier(DeviceTier tier);

}  // namespace sc
