/*
 * Binds each hazard component type to the name by which level templates refer to it. Templates
 * find a type by this string, so changing one breaks the data that uses it, and a new hazard needs
 * its own line here before a template can name it.
 */
#include "hazards/hazards_components.h"

#include "hazards/blast.h"
#include "hazards/destroy_things.h"
#include "hazards/dynamic_platform.h"
#include "hazards/hammer.h"
#include "hazards/hammer_trigger.h"
#include "hazards/immortifier.h"
#include "hazards/magnet_controller.h"
#include "hazards/magnet_trail_effect.h"
#include "hazards/spikes.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterHazardsComponents() {
    ComponentRegistry::Register<Hammer>("Hammer");
    ComponentRegistry::Register<HammerTrigger>("HammerTrigger");
    ComponentRegistry::Register<DynamicPlatform>("DynamicPlatform");
    ComponentRegistry::Register<MagnetController>("MagnetController");
    ComponentRegistry::Register<MagnetTrailEffect>("MagnetTrailEffect");
    ComponentRegistry::Register<Spikes>("Spikes");
    ComponentRegistry::Register<Blast>("Blast");
    ComponentRegistry::Register<DestroyThings>("DestroyThings");
    ComponentRegistry::Register<Immortifier>("Immortifier");
}

}  // namespace sc
