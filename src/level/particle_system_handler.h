#pragma once
// Switches its object's particle effect off on Low-tier devices.

#include "core/base_component.h"
#include "platform/render/particle_system.h"
#include "telemetry/device_tier.h"

namespace sc {

class ParticleSystemHandler final : public BaseComponent {
public:
    void Awake() override {
        if (RecordedDeviceTier() != DeviceTier::Low) return;
        if (ParticleSystem* effect = GetComponent<ParticleSystem>()) effect->Stop();
    }
};

}  // namespace sc
