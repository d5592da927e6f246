/*
 * Builds the shared chipset filter on first use and looks the device up in it.
 */
#include "telemetry/low_end_devices.h"

#include <algorithm>

#include "platform/device/device.h"

namespace sc {

// The tier is copied at the first call only; one recorded later shows here once currentDeviceTier
// is written again.
LowEndDevices& LowEndDevices::Shared() {
    static LowEndDevices shared = [] {
        LowEndDevices devices;
        devices.current_device_chipset = Device::chipsetName();
        devices.currentDeviceTier = RecordedDeviceTier();
        return devices;
    }();
    return shared;
}

void LowEndDevices::InitializeDeviceTier() {
    currentDeviceTier = TierForMemory(Device::systemMemorySize());
}

bool LowEndDevices::IsDeviceFiltered() const {
    if (current_device_chipset.empty()) return false;
    return std::find(DevicesList.begin(), DevicesList.end(), current_device_chipset) !=
           DevicesList.end();
}

}  // namespace sc
