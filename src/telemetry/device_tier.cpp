#include "telemetry/device_tier.h"

#include <atomic>

namespace sc {
namespace {

std::atomic<DeviceTier> g_recorded{DeviceTier::High};

}  // namespace

DeviceTier RecordedDeviceTier() { return g_recorded.load(std::memory_order_relaxed); }

void RecordDeviceTier(DeviceTier tier) { g_recorded.store(tier, std::memory_order_relaxed); }

}  // namespace sc
