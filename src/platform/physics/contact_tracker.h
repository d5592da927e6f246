#pragma once
// Finds which colliders touch after each step and turns the changes into enter and exit
// callbacks. Physics-internal.

#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/collision.h"
#include "platform/physics/contact_dispatcher.h"

namespace sc {

class PhysicsWorld;

/// Pairs are per collider (one body's compound gives one pair per part it touches with).
/// Triggers touch when Bullet finds a point at distance <= 0, solid colliders within
/// kTouchDistance. A pair whose collider has left the simulation (disabled, deactivated or
/// destroyed) ends without an exit, so no callback is about a collider that is gone or off, and
/// re-enabling it while it still overlaps gives a new enter; every other end
/// of a pair sends exactly one exit after its enter.
class ContactTracker {
public:
    /// Separation, metres, under which two solid colliders count as touching.
    static constexpr float kTouchDistance = 0.02f;

    /// Gathers this step's pairs from the manifolds, compares them with the last step's, and
    /// sends the exits and then the enters. Call after the step, outside Bullet.
    void Update(const PhysicsWorld& world, ContactDispatcher& dispatcher);
    /// Forgets every pair (the world is going away).
    void Clear();

private:
    struct Pair {
        ObjectId a, b;  // collider ids, a < b
        bool trigger = false;
        int order = 0;  // position in the step's gathering, for a stable callback order
        const btPersistentManifold* manifold = nullptr;  // valid until the callbacks start
        bool swapped = false;  // a is the manifold's body 1
        bool operator<(const Pair& o) const {
            if (a != o.a) return a < o.a;
            if (b != o.b) return b < o.b;
            return trigger < o.trigger;
        }
        bool SameAs(const Pair& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
    };
    struct Event {
        Pair pair;
        bool enter = false;
        Collision forA;  // what a is told about b
        Collision forB;
    };

    /// Where one manifold's pairs sit in the gathered list.
    /// Where one manifold's pairs sit in the gathered list.
    struct ManifoldPairs {
        const btPersistentManifold* manifold = nullptr;
        int sleep0 = 0, sleep1 = 0;  // PhysicsWorld::SleepTag of its two objects
        int first = 0, count = 0;
        bool asleep = false;   // both objects were asleep or static when it was read
        bool carried = false;  // its pairs went on unread into the next step
    };

    void Gather(const PhysicsWorld& world, ContactDispatcher& dispatcher);
    void GatherManifold(const PhysicsWorld& world, const btPersistentManifold& manifold);
    void Compare(const PhysicsWorld& world);
    void Describe(const PhysicsWorld& world, Event& event) const;
    void Send(const Event& event) const;

    // This and the last step's pairs in the order the manifolds gave them, and each manifold's
    // share. A manifold of two sleeping (or static) objects is left alone by Bullet, so its
    // pairs are carried over unread; a pair belongs to one manifold only, so just the pairs
    // of the manifolds read afresh (and of those gone) need comparing.
    std::vector<Pair> gathered_, lastGathered_;
    std::vector<ManifoldPairs> manifolds_, lastManifolds_;
    std::vector<Pair> fresh_, stale_;  // this step's pairs read afresh; last step's not carried
    std::vector<Event> events_;
};

}  // namespace sc
