#pragma once
// The device filter shared by the quality handler, the ad manager and the analytics manager: the
// tier computed at start-up and the chipset names for which advertising is not started (the
// stored names plus those remote configuration adds). Changes are not saved. Main thread.

#include <string>
#include <vector>

#include "telemetry/device_tier.h"

namespace sc {

class LowEndDevices {
public:
    std::vector<std::string> DevicesList;  ///< filtered chipset names; repeats allowed
    std::string current_device_chipset;    ///< this device's chipset (its processor's model)
    DeviceTier currentDeviceTier = DeviceTier::High;

    /// The game's one filter.
    static LowEndDevices& Shared();

    DeviceTier GetDeviceTier() const { return currentDeviceTier; }
    /// Computes the tier from the device's memory, changing no setting.
    void InitializeDeviceTier();
    void AddDeviceData(const std::string& device_data) { DevicesList.push_back(device_data); }
    /// DevicesList holds current_device_chipset (exact, case-sensitive); an unknown chipset
    /// ("") is never filtered.
    bool IsDeviceFiltered() const;
};

}  // namespace sc
