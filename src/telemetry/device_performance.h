#pragma once
// The device's tier corrected for its processor count, and the quality presets the settings
// choose from.

#include "platform/engine/enum_names.h"

namespace sc {

enum class DevicePerformanceLevel { Low = 0, Mid = 1, High = 2 };
SC_ENUM_NAMES(DevicePerformanceLevel, Low, Mid, High)
enum class QualityLevel { Low = 0, Mid = 1, High = 2 };
SC_ENUM_NAMES(QualityLevel, Low, Mid, High)

class DevicePerformance {
public:
    /// Low with fewer than 5 processors, else the device tier.
    static DevicePerformanceLevel GetDevicePerformanceLevel();
    /// Applies the preset of GetDevicePerformanceLevel() (once per installation, the top bar).
    static void ModifySettingsBasedOnPerformance();
    /// Applies preset 0, 1 or 2; any other value changes nothing.
    static void SetQualitySettings(QualityLevel qualityLevel);
};

}  // namespace sc
