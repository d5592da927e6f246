/*
 * Passes one call on to the registration function of each layer, the platform's physics,
 * animation, UI and render first and the game's own after them. It keeps no state, so a repeated
 * call runs them all again and relies on each one to tolerate that.
 */
#include "app/component_types.h"

#include "ads/ads_components.h"
#include "audio/audio_components.h"
#include "camera/camera_components.h"
#include "core/core_components.h"
#include "hazards/hazards_components.h"
#include "level/level_components.h"
#include "menus/menus_components.h"
#include "platform/animation/animation_components.h"
#include "platform/physics/physics_components.h"
#include "platform/render/render_components.h"
#include "platform/ui/ui.h"
#include "save/save_components.h"
#include "telemetry/telemetry_components.h"
#include "vehicle/vehicle_components.h"

namespace sc {

// A new layer needs a call here as well as its include.
void RegisterComponentTypes() {
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterUiComponents();
    RegisterRenderComponents();
    RegisterCoreComponents();
    RegisterSaveComponents();
    RegisterVehicleComponents();
    RegisterCameraComponents();
    RegisterLevelComponents();
    RegisterHazardsComponents();
    RegisterMenusComponents();
    RegisterAdsComponents();
    RegisterTelemetryComponents();
    RegisterAudioComponents();
}

}  // namespace sc
