#pragma once
// The root of every level: its start and finish points and its level-wide set-up. Until the
// level content is built it offers the two points and keeps what it is asked to do.

#include "core/base_component.h"
#include "level/environment_light.h"
#include "platform/engine/transform.h"

namespace sc {

class LevelItemsContainer final : public BaseComponent {
public:
    Ref<Transform> final_pos;  ///< finish point
    Ref<Transform> start_pos;  ///< start point: the car is placed at its position and rotation
    EnvironmentLight currentLevelLightData;  ///< set by SetQualityPreference
    int effectsPlayed = 0;  ///< how often play_effects was called

    /// Level set-up for the device, with the light data of the environment.
    void SetQualityPreference(const EnvironmentLight& env_light_data);
    /// Starts the level-complete effects at the finish line.
    void play_effects();

    static void Describe(Fields<LevelItemsContainer>& f);
};

}  // namespace sc
