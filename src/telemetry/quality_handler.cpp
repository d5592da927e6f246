/*
 * Claims the single instance, then at Start copies the recorded tier into the shared device filter
 * and applies that tier's settings to the engine.
 */
#include "telemetry/quality_handler.h"

#include "core/persistent_instance.h"
#include "platform/device/device.h"
#include "platform/engine/log.h"
#include "platform/engine/render_settings.h"
#include "telemetry/low_end_devices.h"

namespace sc {

void QualityHandler::Awake() { ClaimPersistentInstance(Instance, *this); }

void QualityHandler::Start() {
    // A copy that lost the claim in Awake must not apply the settings again.
    if (Instance.get() != this) return;
    Log::Info("Got inside Quality handler: {0}", Device::localDateTime());
    LowEndDevices& devices = LowEndDevices::Shared();
    devices.currentDeviceTier = RecordedDeviceTier();
    const TierSettings settings = SettingsForTier(devices.currentDeviceTier);
    // The player's own preset is kept, while frame rate and fog follow the tier.
    if (!QualitySettings::chosenByPlayer) QualitySettings::SetQualityLevel(settings.qualityPreset);
    Application::targetFrameRate = settings.targetFrameRate;
    RenderSettings::fog = settings.fog;
    Log::Info("Targetframerate set to :{0}", settings.targetFrameRate);
    Device::SetNeverSleep(true);
}

DeviceTier QualityHandler::GetDeviceTier() const { return LowEndDevices::Shared().GetDeviceTier(); }

}  // namespace sc
