/*
 * Sorts a memory size into a tier, maps a tier to its start-up settings, and holds one
 * process-wide recorded tier.
 */
#include "telemetry/device_tier.h"

#include <atomic>

namespace sc {
namespace {

std::atomic<DeviceTier> g_recorded{DeviceTier::High};

}  // namespace

DeviceTier TierForMemory(int megabytes) {
    if (megabytes < 0) return DeviceTier::High;
    if (megabytes <= 2000) return DeviceTier::Low;
    if (megabytes <= 4000) return DeviceTier::Mid;
    return DeviceTier::High;
}

TierSettings SettingsForTier(DeviceTier tier) {
    switch (tier) {
        case DeviceTier::Low: return {0, 30, false};
        case DeviceTier::Mid: return {0, 30, true};
        case DeviceTier::High: return {2, 100, true};
    }
    return {2, 100, true};
}

// Relaxed order is enough here, since the tier is a lone value that announces no other data to the
// reading thread.
DeviceTier RecordedDeviceTier() { return g_recorded.load(std::memory_order_relaxed); }

void RecordDeviceTier(DeviceTier tier) { g_recorded.store(tier, std::memory_order_relaxed); }

}  // namespace sc
