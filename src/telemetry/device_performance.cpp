/*
 * Rates the device and applies the quality preset of the same number, with the processor count
 * able to settle the rating before the tier is asked for.
 */
#include "telemetry/device_performance.h"

#include "platform/device/device.h"
#include "platform/engine/render_settings.h"
#include "telemetry/low_end_devices.h"

namespace sc {

DevicePerformanceLevel DevicePerformance::GetDevicePerformanceLevel() {
    // Four processors give Low whatever the tier; five go on to the switch.
    if (Device::processorCount() < 5) return DevicePerformanceLevel::Low;
    switch (LowEndDevices::Shared().GetDeviceTier()) {
        case DeviceTier::High: return DevicePerformanceLevel::High;
        case DeviceTier::Mid: return DevicePerformanceLevel::Mid;
        case DeviceTier::Low: return DevicePerformanceLevel::Low;
    }
    return DevicePerformanceLevel::Low;
}

void DevicePerformance::ModifySettingsBasedOnPerformance() {
    SetQualitySettings(static_cast<QualityLevel>(GetDevicePerformanceLevel()));
}

void DevicePerformance::SetQualitySettings(QualityLevel qualityLevel) {
    const int preset = static_cast<int>(qualityLevel);
    // A number outside 0 to 2 leaves the current quality unchanged.
    if (preset < 0 || preset > 2) return;
    QualitySettings::SetQualityLevel(preset);
}

}  // namespace sc
