/*
 * Binds the level's component classes to the text names that the component registry is given for
 * them. A single function makes one Register call per class, passing the class as the template
 * argument and its name as a literal, so the pairing is written out by hand. The header that
 * declares a class has to be reachable from the includes before the class can be listed. The
 * function keeps no state of its own.
 */
#include "level/level_components.h"

#include "level/animation_speed_handler.h"
#include "level/animation_trigger.h"
#include "level/apply_force.h"
#include "level/circle_movable_track.h"
#include "level/coin_mover.h"
#include "level/coins_spawner.h"
#include "level/custom_object_spawn.h"
#include "level/custom_prop_trigger.h"
#include "level/destroy_after_time.h"
#include "level/destroy_me.h"
#include "level/enable_disable_xmas_items.h"
#include "level/enable_rigid_body.h"
#include "level/instantiate_objs_on_trigger.h"
#include "level/level_items_container.h"
#include "level/move_over_time.h"
#include "level/on_collision_disable_kinematic.h"
#include "level/particle_system_handler.h"
#include "level/play_anim.h"
#include "level/probabilities_controller.h"
#include "level/props_breakable.h"
#include "level/road_generator.h"
#include "level/stranded_car_watch.h"
#include "level/track_palette.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterLevelComponents() {
    ComponentRegistry::Register<LevelItemsContainer>("LevelItemsContainer");
    // The literal follows the class name letter for letter, lower case and underscore included.
    // Nothing derives it from the type, so renaming a class leaves the string as it was.
    ComponentRegistry::Register<props_breakable>("props_breakable");
    ComponentRegistry::Register<CoinsSpawner>("CoinsSpawner");
    ComponentRegistry::Register<CoinMover>("CoinMover");
    ComponentRegistry::Register<ProbabilitiesController>("ProbabilitiesController");
    ComponentRegistry::Register<PlayAnim>("PlayAnim");
    ComponentRegistry::Register<MoveOverTime>("MoveOverTime");
    ComponentRegistry::Register<RoadGenerator>("RoadGenerator");
    ComponentRegistry::Register<ParticleSystemHandler>("ParticleSystemHandler");
    ComponentRegistry::Register<CircleMovableTrack>("CircleMovableTrack");
    // No include above bears this class's name, and the same goes for destroyThis below. Both
    // arrive through a header named after something else, so an include that seems to serve one
    // class may serve two.
    ComponentRegistry::Register<BeachPipe>("BeachPipe");
    ComponentRegistry::Register<AnimationSpeedHandler>("AnimationSpeedHandler");
    ComponentRegistry::Register<ApplyForce>("ApplyForce");
    ComponentRegistry::Register<EnableRigidBody>("EnableRigidBody");
    ComponentRegistry::Register<CustomObjectSpawn>("CustomObjectSpawn");
    ComponentRegistry::Register<CustomPropTrigger>("CustomPropTrigger");
    ComponentRegistry::Register<InstantiateObjsOnTrigger>("InstantiateObjsOnTrigger");
    ComponentRegistry::Register<OnCollisionDisableKinematic>("OnCollisionDisableKinematic");
    ComponentRegistry::Register<DestroyMe>("DestroyMe");
    ComponentRegistry::Register<destroyAfterTime>("destroyAfterTime");
    ComponentRegistry::Register<destroyThis>("destroyThis");
    ComponentRegistry::Register<AnimationTrigger>("AnimationTrigger");
    ComponentRegistry::Register<EnableDisableXmasItems>("EnableDisableXmasItems");
    ComponentRegistry::Register<StrandedCarWatch>("StrandedCarWatch");
    ComponentRegistry::Register<TrackPalette>("TrackPalette");
}

}  // namespace sc
