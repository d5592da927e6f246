/*
 * Turns the contact manifolds left by a physics step into enter and exit callbacks. Pairs are
 * gathered from the manifolds, compared with the last step's, described in full and only then
 * sent. Manifolds whose objects stay asleep pass their earlier pairs on, so the comparison covers
 * just what was read afresh or not carried over. Pairs hold object ids, which are resolved again
 * at each stage.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_messages.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sc {
namespace {

// Filters on the kind stored in Bullet's user index; objects of any other kind yield no pairs.
bool IsOurs(const btCollisionObject& object) {
    const int kind = object.getUserIndex();
    return kind == static_cast<int>(ObjectKind::Body) ||
           kind == static_cast<int>(ObjectKind::Collider);
}

// True while the collider is still simulated; pairs of colliders that left end silently.
bool TakesPart(ObjectId id) {
    auto* collider = dynamic_cast<Collider*>(ResolveObject(id));
    return collider && collider->isActiveAndEnabled();
}

// Yields an invalid id when the world finds no collider for that child; the caller then skips the
// point.
ObjectId PartId(const PhysicsWorld& world, const btCollisionObject& object, int child) {
    const Collider* collider = world.ColliderOf(object, child);
    return collider ? collider->id() : ObjectId{};
}

}  // namespace

void ContactTracker::Update(const PhysicsWorld& world, ContactDispatcher& dispatcher) {
    Gather(world, dispatcher);
    Compare(world);
    // Both lists swap together, because each manifold's first and count index into the pair list
    // of the same step.
    gathered_.swap(lastGathered_);
    manifolds_.swap(lastManifolds_);
    // Callbacks may change the world (and free manifolds): every event was described first.
    for (const Event& event : events_) Send(event);
    events_.clear();
}

void ContactTracker::Clear() {
    gathered_.clear();
    lastGathered_.clear();
    manifolds_.clear();
    lastManifolds_.clear();
    events_.clear();
}

void ContactTracker::Gather(const PhysicsWorld& world, ContactDispatcher& dispatcher) {
    gathered_.clear();
    fresh_.clear();
    const int count = dispatcher.getNumManifolds();
    // After the swap this table holds entries from two steps ago, so every one is reset.
    manifolds_.assign(static_cast<size_t>(count), ManifoldPairs{});
    btPersistentManifold* const* all = dispatcher.getInternalManifoldPointer();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = all[i];
        ManifoldPairs& entry = manifolds_[static_cast<size_t>(i)];
        // The match is by index. A manifold that moved in Bullet's array is merely read again: its
        // pairs land in both stale_ and fresh_ and cancel out in Compare.
        ManifoldPairs* last = static_cast<size_t>(i) < lastManifolds_.size()
                                  ? &lastManifolds_[static_cast<size_t>(i)]
                                  : nullptr;
        const int first = static_cast<int>(gathered_.size());
        // Only dense tables are read for a manifold that stays asleep: its memory and its
        // objects' are left cold, as Bullet leaves them.
        if (last && last->manifold == manifold && last->asleep && !world.AwakeAfterStep(last->sleep0) &&
            !world.AwakeAfterStep(last->sleep1) && !dispatcher.IsFresh(manifold)) {
            // Nothing about this manifold changed, so its slice of the last step's pairs still
            // holds and stays out of fresh_.
            gathered_.insert(gathered_.end(), lastGathered_.begin() + last->first,
                             lastGathered_.begin() + last->first + last->count);
            entry = *last;
            // Keeps these pairs out of stale_ below; otherwise each would look like one that
            // ended.
            last->carried = true;
        } else {
            entry.manifold = manifold;
            entry.sleep0 = world.SleepTag(*manifold->getBody0());
            entry.sleep1 = world.SleepTag(*manifold->getBody1());
            entry.asleep = !manifold->getBody0()->isActive() && !manifold->getBody1()->isActive();
            GatherManifold(world, *manifold);
            fresh_.insert(fresh_.end(), gathered_.begin() + first, gathered_.end());
        }
        // Set for both branches, since a copied entry still carries its place in the last step's
        // list.
        entry.first = first;
        entry.count = static_cast<int>(gathered_.size()) - first;
        entry.carried = false;
        for (int k = first; k < entry.first + entry.count; ++k) gathered_[static_cast<size_t>(k)].order = k;
    }
    // Takes the pairs of the last step's manifolds that were not carried, including those whose
    // manifold no longer exists.
    stale_.clear();
    for (const ManifoldPairs& last : lastManifolds_)
        if (!last.carried)
            stale_.insert(stale_.end(), lastGathered_.begin() + last.first,
                          lastGathered_.begin() + last.first + last.count);
    // The copies in fresh_ are renumbered by their own position, before sorting destroys it.
    for (size_t k = 0; k < fresh_.size(); ++k) fresh_[k].order = static_cast<int>(k);
    // Comes after the loop: forgetting earlier would let a new manifold at a reused address pass
    // for the sleeping one read before.
    dispatcher.ForgetFresh();
}

void ContactTracker::GatherManifold(const PhysicsWorld& world, const btPersistentManifold& manifold) {
    const int points = manifold.getNumContacts();
    if (points == 0) return;
    const btCollisionObject& body0 = *manifold.getBody0();
    const btCollisionObject& body1 = *manifold.getBody1();
    if (!IsOurs(body0) || !IsOurs(body1)) return;
    // One object without contact response is enough to make the whole pair a trigger pair.
    const bool trigger = !body0.hasContactResponse() || !body1.hasContactResponse();
    // A gap of 0.01 m therefore counts as touching between solid colliders but not for a trigger.
    const float touch = trigger ? 0.0f : kTouchDistance;
    // Most objects are a single collider, known without a look at the point; a compound body's
    // points each name their part.
    const ObjectId single0 = world.SingleColliderId(body0);
    const ObjectId single1 = world.SingleColliderId(body1);
    for (int p = 0; p < points; ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() > touch) continue;
        const ObjectId id0 = single0.valid() ? single0 : PartId(world, body0, point.m_index0);
        const ObjectId id1 = single1.valid() ? single1 : PartId(world, body1, point.m_index1);
        if (!id0.valid() || !id1.valid() || id0 == id1) continue;
        Pair pair;
        // Ordering by id gives a pair the same key whichever body Bullet lists first. Ids 9 and 4
        // become a = 4, b = 9 with swapped set, so a is body 1.
        pair.swapped = id1 < id0;
        pair.a = pair.swapped ? id1 : id0;
        pair.b = pair.swapped ? id0 : id1;
        pair.trigger = trigger;
        // Describe reads the contact points through this pointer before any callback runs.
        pair.manifold = &manifold;
        // Repeats of one pair (up to four points) are dropped here or by the sort.
        if (gathered_.empty() || !gathered_.back().SameAs(pair)) gathered_.push_back(pair);
        if (single0.valid() && single1.valid()) return;  // every other point names the same pair
    }
}

// Finds begun and ended pairs by merging the two sorted lists. With stale (1,2), (3,4) and fresh
// (3,4), (5,6), pair (1,2) ends, (3,4) goes on without an event and (5,6) begins. The trigger flag
// is part of the key, so a touching pair that turns from solid to trigger ends as one and begins
// as the other.
void ContactTracker::Compare(const PhysicsWorld& world) {
    events_.clear();
    auto sortUnique = [](std::vector<Pair>& pairs) {
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end(),
                                [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                    pairs.end());
    };
    sortUnique(fresh_);
    sortUnique(stale_);
    // Both lists are sorted: one merge finds the pairs that ended and the ones that began.
    size_t i = 0, j = 0;
    while (i < stale_.size() || j < fresh_.size()) {
        // An exhausted fresh_ is tested first, so neither list is read past its end.
        if (j == fresh_.size() || (i < stale_.size() && stale_[i] < fresh_[j])) {
            const Pair& ended = stale_[i++];
            if (TakesPart(ended.a) && TakesPart(ended.b)) events_.push_back({ended, false, {}, {}});
        } else if (i == stale_.size() || fresh_[j] < stale_[i]) {
            events_.push_back({fresh_[j++], true, {}, {}});
        } else {
            ++i;
            ++j;
        }
    }
    // Exits first, then enters, each in the order the step found them.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        // Exits are numbered within the last step's list and enters within fresh_, so order is
        // compared only between events of one kind.
        if (x.enter != y.enter) return !x.enter;
        return x.pair.order < y.pair.order;
    });
    for (Event& event : events_) Describe(world, event);
}

// Fills in both views of the event, one for each collider. The contact points are read only for a
// solid enter.
void ContactTracker::Describe(const PhysicsWorld& world, Event& event) const {
    auto* a = dynamic_cast<Collider*>(ResolveObject(event.pair.a));
    auto* b = dynamic_cast<Collider*>(ResolveObject(event.pair.b));
    if (!a || !b) return;
    auto fill = [](Collision& out, Collider& other) {
        out.collider = &other;
        Rigidbody* body = other.attachedRigidbody();
        out.rigidbody = body;
        GameObject& object = body ? body->gameObject() : other.gameObject();
        out.gameObject = &object;
        out.transform = &object.transform();
    };
    fill(event.forA, *b);
    fill(event.forB, *a);
    const Vec3 va = world.VelocityOf(*a, event.enter);
    const Vec3 vb = world.VelocityOf(*b, event.enter);
    event.forA.relativeVelocity = vb - va;
    event.forB.relativeVelocity = va - vb;
    // An ended pair's manifold pointer dates from the step before and may be stale, so an exit
    // leaves here with no contacts and zero impulse.
    if (!event.enter || event.pair.trigger || !event.pair.manifold) return;

    const btPersistentManifold& manifold = *event.pair.manifold;
    const float sign = event.pair.swapped ? -1.0f : 1.0f;  // Bullet's normal points to body 0
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() > kTouchDistance) continue;
        const Collider* c0 = world.ColliderOf(*manifold.getBody0(), point.m_index0);
        const Collider* c1 = world.ColliderOf(*manifold.getBody1(), point.m_index1);
        const Collider* first = event.pair.swapped ? c1 : c0;
        const Collider* second = event.pair.swapped ? c0 : c1;
        // A compound body's manifold can hold points of several part pairs; only those of this
        // pair count.
        if (first != a || second != b) continue;
        const Vec3 normal = ToVec3(point.m_normalWorldOnB) * sign;  // from b towards a
        const Vec3 at = ToVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        event.forA.contacts.push_back({at, normal, point.getDistance(), a, b});
        event.forB.contacts.push_back({at, -normal, point.getDistance(), b, a});
        // Sums the impulse along the normals. If a is body 1, Bullet's normal (0,1,0) is flipped,
        // so an impulse of 5 gives a (0,-5,0) and b (0,5,0).
        event.forA.impulse += normal * point.getAppliedImpulse();
    }
    event.forB.impulse = -event.forA.impulse;
}

// Looks both colliders up again, because an earlier callback of the same batch may have destroyed
// one; the event is then dropped for both sides.
void ContactTracker::Send(const Event& event) const {
    auto* a = dynamic_cast<Collider*>(ResolveObject(event.pair.a));
    auto* b = dynamic_cast<Collider*>(ResolveObject(event.pair.b));
    if (!a || !b) return;
    if (event.pair.trigger) {
        PhysicsMessages::Trigger(*a, *b, event.enter);
        PhysicsMessages::Trigger(*b, *a, event.enter);
    } else {
        PhysicsMessages::Collision(*a, event.forA, event.enter);
        PhysicsMessages::Collision(*b, event.forB, event.enter);
    }
}

}  // namespace sc
