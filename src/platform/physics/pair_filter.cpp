/*
 * Decides which broadphase pairs go on to collision testing. The group and mask bits must agree
 * both ways first; then the roles the world gives the two objects settle it.
 */
#include "platform/physics/pair_filter.h"

#include "platform/physics/physics_world.h"

namespace sc {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (!objectA || !objectB) return true;
    return Pairs(world_.RoleOf(*objectA), world_.RoleOf(*objectB));
}

bool PairFilter::Pairs(const PairRole& a, const PairRole& b) {
    if (!a.known || !b.known) return true;
    // Two objects of one owner never pair; a negative owner matches nothing.
    if (a.owner >= 0 && a.owner == b.owner) return false;
    if (a.trigger || b.trigger)
        return !(a.motion == PairMotion::Static && b.motion == PairMotion::Static);
    // Solid objects need a Dynamic side, while a trigger above needs only one side that is not
    // Static.
    return a.motion == PairMotion::Dynamic || b.motion == PairMotion::Dynamic;
}

}  // namespace sc
