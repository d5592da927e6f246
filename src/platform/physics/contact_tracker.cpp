#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_messages.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sc {
namespace {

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

}  // namespace

void ContactTracker::Update(const PhysicsWorld& world, btDispatcher& dispatcher) {
    Gather(world, dispatcher);
    Compare(world);
    previous_.swap(current_);
    // Callbacks may change the world (and free manifolds): every event was described first.
    for (const Event& event : events_) Send(event);
    events_.clear();
}

void ContactTracker::Clear() {
    current_.clear();
    previous_.clear();
    events_.clear();
}

void ContactTracker::Gather(const PhysicsWorld& world, btDispatcher& dispatcher) {
    current_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) GatherManifold(world, *dispatcher.getManifoldByIndexInternal(i));
    for (size_t i = 0; i < current_.size(); ++i) current_[i].order = static_cast<int>(i);
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                   current_.end());
}

void ContactTracker::GatherManifold(const PhysicsWorld& world, const btPersistentManifold& manifold) {
    const btCollisionObject& body0 = *manifold.getBody0();
    const btCollisionObject& body1 = *manifold.getBody1();
    if (!IsOurs(body0) || !IsOurs(body1)) return;
    const bool trigger = !body0.hasContactResponse() || !body1.hasContactResponse();
    const float touch = trigger ? 0.0f : kTouchDistance;
    const size_t first = current_.size();
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() > touch) continue;
        const Collider* c0 = world.ColliderOf(body0, point.m_index0);
        const Collider* c1 = world.ColliderOf(body1, point.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        Pair pair;
        pair.swapped = c1->id() < c0->id();
        pair.a = pair.swapped ? c1->id() : c0->id();
        pair.b = pair.swapped ? c0->id() : c1->id();
        pair.trigger = trigger;
        pair.manifold = &manifold;
        bool seen = false;  // a manifold holds up to four points, often of one pair
        for (size_t k = first; k < current_.size() && !seen; ++k) seen = current_[k].SameAs(pair);
        if (!seen) current_.push_back(pair);
    }
}

void ContactTracker::Compare(const PhysicsWorld& world) {
    events_.clear();
    // Both lists are sorted: one merge finds the pairs that ended and the ones that began.
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
            const Pair& ended = previous_[i++];
            if (TakesPart(ended.a) && TakesPart(ended.b)) events_.push_back({ended, false, {}, {}});
        } else if (i == previous_.size() || current_[j] < previous_[i]) {
            events_.push_back({current_[j++], true, {}, {}});
        } else {
            ++i;
            ++j;
        }
    }
    // Exits first, then enters, each in the order the step found them.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        if (x.enter != y.enter) return !x.enter;
        return x.pair.order < y.pair.order;
    });
    for (Event& event : events_) Describe(world, event);
}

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
        if (first != a || second != b) continue;
        const Vec3 normal = ToVec3(point.m_normalWorldOnB) * sign;  // from b towards a
        const Vec3 at = ToVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        event.forA.contacts.push_back({at, normal, point.getDistance(), a, b});
        event.forB.contacts.push_back({at, -normal, point.getDistance(), b, a});
        event.forA.impulse += normal * point.getAppliedImpulse();
    }
    event.forB.impulse = -event.forA.impulse;
}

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
