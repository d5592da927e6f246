/*
 * Checks how a device is rated and what follows from it: memory size picks a tier, tier and
 * processor count pick a performance level, and a chipset name is matched against a list. The
 * performance test changes process-wide state (the shared LowEndDevices, the processor override
 * and the quality level) and resets it before it ends. The filter test works on a LowEndDevices of
 * its own.
 */
#include "telemetry/device_tier.h"

#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/engine/render_settings.h"
#include "telemetry/device_performance.h"
#include "telemetry/low_end_devices.h"

namespace sc {
namespace {

// Each limit is inclusive: 2000 MB is still Low, 2001 is Mid. Zero counts as a size and gives Low,
// while -1 gives High.
TEST(DeviceTier, MemoryBoundariesBelongToTheLowerTier) {
    const struct {
        int megabytes;
        DeviceTier tier;
    } cases[] = {{-1, DeviceTier::High}, {0, DeviceTier::Low},     {2000, DeviceTier::Low},
                 {2001, DeviceTier::Mid}, {4000, DeviceTier::Mid}, {4001, DeviceTier::High}};
    for (const auto& c : cases) EXPECT_EQ(TierForMemory(c.megabytes), c.tier) << c.megabytes << " MB";

    EXPECT_EQ(SettingsForTier(DeviceTier::Low).fog, false);
    EXPECT_EQ(SettingsForTier(DeviceTier::Mid).targetFrameRate, 30);
    EXPECT_EQ(SettingsForTier(DeviceTier::High).qualityPreset, 2);
    EXPECT_EQ(SettingsForTier(DeviceTier::High).targetFrameRate, 100);
}

// A small processor count pulls High down to Low, but 8 processors do not lift a Low tier.
TEST(DeviceTier, PerformanceLevelIsLowWithFewerThanFiveProcessors) {
    LowEndDevices& devices = LowEndDevices::Shared();
    const DeviceTier kept = devices.currentDeviceTier;
    const struct {
        DeviceTier tier;
        int processors;
        DevicePerformanceLevel level;
    } cases[] = {{DeviceTier::High, 4, DevicePerformanceLevel::Low},
                 {DeviceTier::High, 8, DevicePerformanceLevel::High},
                 {DeviceTier::Mid, 5, DevicePerformanceLevel::Mid},
                 {DeviceTier::Low, 8, DevicePerformanceLevel::Low}};
    for (const auto& c : cases) {
        devices.currentDeviceTier = c.tier;
        Device::SetProcessorOverride(c.processors);
        EXPECT_EQ(DevicePerformance::GetDevicePerformanceLevel(), c.level);
        DevicePerformance::ModifySettingsBasedOnPerformance();
        // The level's number must equal the preset index.
        EXPECT_EQ(QualitySettings::GetQualityLevel(), static_cast<int>(c.level));
    }
    // The last case was Low and left preset 0, so a 0 afterwards means the call had no effect.
    DevicePerformance::SetQualitySettings(static_cast<QualityLevel>(3));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "preset 3 changes nothing";
    Device::SetProcessorOverride(std::nullopt);
    devices.currentDeviceTier = kept;
    QualitySettings::SetQualityLevel(2);
}

TEST(DeviceTier, TheFilterMatchesTheExactChipsetOnly) {
    LowEndDevices devices;
    devices.current_device_chipset = "Mediatek MT6761";
    EXPECT_FALSE(devices.IsDeviceFiltered());
    devices.AddDeviceData("mediatek mt6761");
    EXPECT_FALSE(devices.IsDeviceFiltered()) << "case-sensitive";
    devices.AddDeviceData("Mediatek MT6761");
    EXPECT_TRUE(devices.IsDeviceFiltered());
    devices.current_device_chipset.clear();
    // With the empty name listed too, a plain equality search would match.
    devices.AddDeviceData("");
    EXPECT_FALSE(devices.IsDeviceFiltered()) << "an unknown chipset is never filtered";
}

}  // namespace
}  // namespace sc
