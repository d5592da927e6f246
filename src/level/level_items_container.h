#pragma once
// The root of every level. It offers the level's start and finish points, sets the level up for
// the device (quality, frame rate and fog by memory size; lights, tier-bound objects and camera
// triggers by device tier; the environment's ambient and fog colours), plays the finish effects,
// and records each breakable prop that breaks so that a respawn puts a fresh copy back in its
// place.

#include <map>
#include <memory>
#include <vector>

#include "camera/camera_trigger_object.h"
#include "core/base_component.h"
#include "core/game_events.h"
#include "core/game_state.h"
#include "level/breakable_objects_dictionary.h"
#include "level/environment_light.h"
#include "level/prop_item_coordinate.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"
#include "telemetry/device_tier.h"

namespace sc {

/// Quality level, target frame rate and fog for a device with this much memory.
struct MemoryQuality {
    int qualityLevel;
    int targetFrameRate;  ///< frames per second
    bool fog;
    friend bool operator==(const MemoryQuality&, const MemoryQuality&) = default;
};

class LevelItemsContainer final : public BaseComponent {
public:
    Ref<Transform> final_pos;  ///< finish point; its local z is the 100 % mark of the HUD strip
    Ref<Transform> start_pos;  ///< start point: the car is placed at its position and rotation
    std::vector<Ref<CameraTriggerObject>> cameraTriggers;
    std::vector<Ref<ParticleSystem>> level_comp_;   ///< level-complete effects, on activation
    std::vector<Ref<GameObject>> LightObjects;      ///< extra lights, off on Low devices
    std::vector<Ref<GameObject>> ObjectsToEnable;   ///< active on Low and Mid devices
    std::vector<Ref<GameObject>> ObjectsToDisable;  ///< active on High devices only
    std::vector<Ref<ParticleSystem>> Finish_Area_Particles;  ///< played one by one at PreComplete
    /// Props broken since the last respawn, by kind, in the order they broke.
    std::map<PropType, std::vector<std::shared_ptr<PropItemCoordinate>>> Level_Prop_Items;
    std::vector<Ref<GameObject>> RetrievedProps;  ///< every prop copy a respawn created
    OnPropDestroyed* OnPropDestroyedEvent = nullptr;
    OnPlayerRespawned* OnPlayerRespawnedEvent = nullptr;
    OnGameStateChanged* OnGameStateChangedEvent = nullptr;
    BreakableObjectsDictionary BreakableObjects;  ///< template to re-create per prop kind
    EnvironmentLight currentLevelLightData;       ///< set by SetQualityPreference
    float waitTime = 0.2f;  ///< seconds of game time between two finish-area effects

    void OnEnable() override;
    void OnDisable() override;

    /// Level set-up for the device, with the light data of the environment.
    void SetQualityPreference(const EnvironmentLight& env_light_data);
    /// Starts the level-complete effects at the finish line; active ones are left as they are.
    void play_effects();
    /// Records a broken prop; the same record reported again moves to the end of its kind.
    void AddPropItem(PropType _proptype, std::shared_ptr<PropItemCoordinate> _coordinates);
    /// Puts a fresh copy of every recorded prop back in its place and forgets the records.
    void RespawnPropItems();
    void HandleOnGameStateChangedEvent(GameState new_state);

    /// The memory table of the set-up, as a function a test can call.
    static MemoryQuality QualityForMemory(int megabytes);

    static void Describe(Fields<LevelItemsContainer>& f);

private:
    void SetObjectsOnStart(DeviceTier tier);
    void SetCameraTriggers(DeviceTier tier);
    void StopFinishAreaParticles();
    void SetEnvironmentLightning();
    Routine EmitFinishAreaParticlesWithDelay();
    void RespawnProp(PropType kind, const PropItemCoordinate& record);
};

}  // namespace sc
