/*
 * Ties each physics component type to the name that data uses for it, through the component
 * registry.
 */
#include "platform/physics/physics_components.h"

#include "platform/engine/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace sc {

void RegisterPhysicsComponents() {
    // The strings are what data has to spell, so changing one cuts off data that uses the old
    // name.
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<MeshCollider>("MeshCollider");
    ComponentRegistry::Register<FixedJoint>("FixedJoint");
}

}  // namespace sc
