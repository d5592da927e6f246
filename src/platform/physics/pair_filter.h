#pragma once
// Decides which pairs of Bullet objects the broadphase keeps. Physics-internal.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace sc {

class PhysicsWorld;

/// How an object moves, as far as pairing is concerned.
enum class PairMotion { Static, Kinematic, Dynamic, Attached /* a trigger following a body */ };

struct PairRole {
    bool known = false;  ///< false for objects the world does not own
    PairMotion motion = PairMotion::Static;
    bool trigger = false;
    int owner = -1;      ///< body slot the object is or follows, -1 for static colliders
};

/// Layers first (the collision matrix, both ways); then: never the parts of one body with each
/// other; a trigger pairs with anything but when both sides are static; solid colliders pair
/// only when at least one side is dynamic. Bullet's own rule, which keeps static and kinematic
/// objects apart, would lose the triggers a kinematic body drives through.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    /// The same rule for two roles whose layers already pass.
    static bool Pairs(const PairRole& a, const PairRole& b);

private:
    const PhysicsWorld& world_;
};

}  // namespace sc
