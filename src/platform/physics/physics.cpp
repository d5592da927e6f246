/*
 * Answers rays, sphere sweeps and sphere overlaps from the Bullet world, and passes gravity,
 * trigger and layer settings on to PhysicsWorld. A query starts in Prepare, which checks the
 * input, syncs the world and builds the filter and the segment to cast along. Casts then give Cast
 * a result collector: Cast walks the broadphase, the collector filters and keeps hits, and Fill
 * turns what was kept into a RaycastHit. Along the way a hit's place is a fraction of the segment,
 * 0 at the start and 1 at the end, and becomes metres only when multiplied by Query::length.
 */
#include "platform/physics/physics.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/engine/log.h"
#include "platform/physics/box_casts.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sc {
namespace {

// Which objects and parts a query may report.
struct QueryFilter {
    const PhysicsWorld* world = nullptr;
    unsigned mask = 0;
    bool triggers = false;

    bool Object(const btCollisionObject& object) const {
        // An object whose user index holds neither kind is refused before its layer bits are read,
        // since only these two kinds lead to a collider record.
        const int kind = object.getUserIndex();
        if (kind != static_cast<int>(ObjectKind::Body) && kind != static_cast<int>(ObjectKind::Collider))
            return false;
        // The bits speak for the whole object, so passing here does not settle the layer of a
        // single part; Part checks that once the child hit is known.
        if (!(static_cast<unsigned>(object.getUserIndex3()) & mask)) return false;
        return triggers || object.hasContactResponse();
    }
    // The collider hit, when its own layer passes: a body's parts may sit on different layers.
    Collider* Part(const btCollisionObject& object, int child) const {
        Collider* collider = world->ColliderOf(object, child);
        // With a mask of 8 (layer 3 only), a part on layer 5 gives 8 & 32 = 0 and counts as not
        // hit.
        if (!collider || !(mask & (1u << collider->gameObject().layer()))) return nullptr;
        return collider;
    }
    bool Proxy(const btBroadphaseProxy* proxy) const {
        return Object(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

// The child's index travels in m_triangleIndex, where Cast also puts it for boxes. A hit without
// shape info is on an object with a single shape, which is child 0.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : 0; }

btVector3 WorldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorld) {
    // A local normal is only rotated, because a direction has no position to move. A near-zero one
    // is returned as it is, since normalizing would divide by its length.
    const btVector3 n = inWorld ? normal : object.getWorldTransform().getBasis() * normal;
    return n.fuzzyZero() ? n : n.normalized();
}

struct ClosestRay final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Proxy(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
        // The fraction starts at 1 and drops with each accepted hit, so farther hits fall out
        // here. On a tie the hit reported later wins.
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        Collider* hit = filter.Part(*r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        // Returning the old fraction keeps a filtered part from hiding a collider behind it.
        if (!hit) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = hit;
        normal = WorldNormal(*r.m_collisionObject, r.m_hitNormalLocal, inWorld);
        return r.m_hitFraction;
    }
};

// Collects hits without lowering the closest fraction, so near hits do not cut off far ones. One
// collider may appear several times, for instance when the ray crosses several triangles of a
// mesh; RaycastAll reduces these to the nearest.
struct AllRays final : btCollisionWorld::RayResultCallback {
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    QueryFilter filter;
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Proxy(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
        if (Collider* hit = filter.Part(*r.m_collisionObject, ChildOf(r.m_localShapeInfo)))
            hits.push_back({hit, r.m_hitFraction, WorldNormal(*r.m_collisionObject, r.m_hitNormalLocal, inWorld)});
        return m_closestHitFraction;  // keep the whole ray
    }
};

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    Collider* collider = nullptr;
    // The contact point has to be kept, because it lies on the sphere's surface and cannot be
    // worked out from the fraction as a ray's point can.
    btVector3 point{0, 0, 0}, normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Proxy(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
        // Bullet reports a collider the sphere starts in at fraction 0; casts skip those.
        if (r.m_hitFraction <= 0 || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        Collider* hit = filter.Part(*r.m_hitCollisionObject, ChildOf(r.m_localShapeInfo));
        if (!hit) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = hit;
        point = r.m_hitPointLocal;  // Bullet gives the contact point in world space here
        normal = WorldNormal(*r.m_hitCollisionObject, r.m_hitNormalLocal, inWorld);
        return r.m_hitFraction;
    }
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Proxy(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet also reports points where the shapes are still slightly apart, with a positive
        // distance. Exactly touching, at 0, counts as overlapping.
        if (point.getDistance() > 0) return 0;
        // Bullet may pass the pair in either order, so the probe is looked up first, and the child
        // index must come from the same side as the other object.
        const bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject& other = *(probeIsA ? b : a)->getCollisionObject();
        Collider* hit = filter.Part(other, probeIsA ? indexB : indexA);
        // A collider can yield several contact points but is listed once.
        if (hit && std::find(found.begin(), found.end(), hit) == found.end()) found.push_back(hit);
        return 0;
    }
};

// Boxes of an object, each with its world pose and its child index: the object's own box, or
// every child of a compound made only of boxes. False for any other shape.
template <class F>
bool ForEachBox(const btCollisionObject& object, F&& visit) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        visit(static_cast<const btBoxShape&>(*shape), pose, 0);
        return true;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    // All children are checked before the first visit. Otherwise a mixed compound would have some
    // boxes visited here and then be cast again as a whole by Bullet.
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        visit(static_cast<const btBoxShape&>(*compound.getChildShape(i)),
              pose * compound.getChildTransform(i), i);
    // A compound with no children also ends here: nothing is visited, and the caller does not fall
    // back to Bullet.
    return true;
}

// The cast of a ray or a sphere through the broadphase, as Bullet's rayTest and
// convexSweepTest walk it; boxes are cast by RayCastBox and SphereCastBox, any other shape by
// Bullet's own narrow phase.
class Cast final : public btBroadphaseRayCallback {
public:
    Cast(btCollisionWorld& world, const btVector3& from, const btVector3& to)
        : world_(world), from_(btQuaternion::getIdentity(), from), to_(btQuaternion::getIdentity(), to) {
        // The two ends must differ, because normalizing divides by the distance between them.
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // The broadphase tests bounds with these inverses, and a zero component gets a huge
            // value instead of a division by zero. Direction (0, 0, -1) gives (BT_LARGE_FLOAT,
            // BT_LARGE_FLOAT, -1) and signs 0, 0, 1.
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction is unit length, so this is the segment's length in metres: 10 for a 10 m
        // cast.
        m_lambda_max = direction.dot(to - from);
    }

    void Ray(btCollisionWorld::RayResultCallback& result) {
        ray_ = &result;
        world_.getBroadphase()->rayTest(from_.getOrigin(), to_.getOrigin(), *this);
    }
    void Sphere(const btSphereShape& sphere, btCollisionWorld::ConvexResultCallback& result) {
        sphere_ = &sphere;
        sweep_ = &result;
        // The walk follows only the sphere's centre, so bounds are widened by the radius. With
        // radius 0.5, an object whose bounds lie 0.3 m beside the path is still visited.
        const btVector3 reach(sphere.getRadius(), sphere.getRadius(), sphere.getRadius());
        world_.getBroadphase()->rayTest(from_.getOrigin(), to_.getOrigin(), *this, -reach, reach);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (ray_) {
            // Nothing can be nearer than fraction 0, so the remaining objects need no test.
            if (ray_->m_closestHitFraction == 0) return false;
            if (ray_->needsCollision(object->getBroadphaseHandle())) CastRay(*object);
        } else {
            if (sweep_->m_closestHitFraction == 0) return false;
            if (sweep_->needsCollision(object->getBroadphaseHandle())) CastSphere(*object);
        }
        return true;
    }

private:
    void CastRay(btCollisionObject& object) {
        const bool boxes = ForEachBox(object, [&](const btBoxShape& box, const btTransform& pose, int child) {
            // The segment is moved into the box's frame, where the box is centred and
            // axis-aligned. A rigid move keeps lengths, so the fraction found there holds in the
            // world too.
            const btTransform inverse = pose.inverse();
            const auto hit = RayCastBox(inverse * from_.getOrigin(), inverse * to_.getOrigin(),
                                        box.getHalfExtentsWithMargin());
            if (!hit || hit->fraction > ray_->m_closestHitFraction) return;
            btCollisionWorld::LocalShapeInfo part{-1, child};
            btCollisionWorld::LocalRayResult r(&object, &part, pose.getBasis() * hit->normal,
                                               hit->fraction);
            // The normal was already rotated to world space, hence true; false would make
            // WorldNormal rotate it a second time.
            ray_->addSingleResult(r, true);
        });
        // Bullet does its own filtering of nothing here: its hits reach the same addSingleResult,
        // so both paths obey the collector's rules.
        if (!boxes)
            btCollisionWorld::rayTestSingle(from_, to_, &object, object.getCollisionShape(),
                                            object.getWorldTransform(), *ray_);
    }

    void CastSphere(btCollisionObject& object) {
        const bool boxes = ForEachBox(object, [&](const btBoxShape& box, const btTransform& pose, int child) {
            const btTransform inverse = pose.inverse();
            const auto hit = SphereCastBox(inverse * from_.getOrigin(), inverse * to_.getOrigin(),
                                           sphere_->getRadius(), box.getHalfExtentsWithMargin(),
                                           box.getMargin());
            if (!hit || hit->fraction > sweep_->m_closestHitFraction) return;
            btCollisionWorld::LocalShapeInfo part{-1, child};
            // The contact point takes the full pose, while the normal takes only the rotation.
            btCollisionWorld::LocalConvexResult r(&object, &part, pose.getBasis() * hit->normal,
                                                  pose * hit->point, hit->fraction);
            sweep_->addSingleResult(r, true);
        });
        if (!boxes)
            btCollisionWorld::objectQuerySingle(sphere_, from_, to_, &object, object.getCollisionShape(),
                                                object.getWorldTransform(), *sweep_, 0);
    }

    btCollisionWorld& world_;
    btTransform from_, to_;
    btCollisionWorld::RayResultCallback* ray_ = nullptr;
    const btSphereShape* sphere_ = nullptr;
    btCollisionWorld::ConvexResultCallback* sweep_ = nullptr;
};

// A query's world (synced), filter and ray; false when there is nothing to ask.
struct Query {
    PhysicsWorld* world = nullptr;
    QueryFilter filter;
    btVector3 from, to;
    float length = 0;
};

bool Prepare(Query& q, Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers) {
    q.world = PhysicsWorld::Find();
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative distances.
    // Infinity passes and is cut to the limit below.
    if (!q.world || !IsFinite(origin) || !IsFinite(direction) || !(maxDistance > 0)) return false;
    const float d = glm::length(direction);
    if (d <= 1e-12f) return false;
    // Syncing before the walk lets the query see changes made since the last sync. Refused input
    // has returned by now and costs no sync.
    q.world->Sync();
    q.filter.world = q.world;
    q.filter.mask = static_cast<unsigned>(layerMask);
    q.filter.triggers = triggers == QueryTriggerInteraction::Collide ||
                        (triggers == QueryTriggerInteraction::UseGlobal && q.world->queriesHitTriggers());
    q.length = std::min(maxDistance, Physics::kMaxQueryDistance);
    q.from = ToBt(origin);
    // Dividing by d makes the direction unit length: direction (0, 0, 2) with distance 5 ends 5 m
    // away, not 10.
    q.to = ToBt(origin + direction / d * q.length);
    return true;
}

void Fill(RaycastHit& hit, Collider& collider, const btVector3& point, const btVector3& normal,
          float distance) {
    hit.point = ToVec3(point);
    hit.normal = ToVec3(normal);
    hit.distance = distance;
    hit.collider = &collider;
    Rigidbody* body = collider.attachedRigidbody();
    hit.rigidbody = body;
    // A collider that belongs to a rigidbody reports the body's transform, even when it sits on a
    // child object; hit.collider still leads to the child.
    hit.transform = body ? &body->transform() : &collider.transform();
}

}  // namespace

Vec3 Physics::gravity() {
    const PhysicsWorld* world = PhysicsWorld::Find();
    // Without a world the default gravity is reported, so callers need no check of their own.
    return world ? world->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(Vec3 gravity) {
    // With no engine running the new value is dropped, not stored for later.
    if (!Engine::HasCurrent()) return;
    PhysicsWorld::Current().SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (Engine::HasCurrent()) PhysicsWorld::Current().SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (Engine::HasCurrent()) PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->GetIgnoreLayerCollision(a, b);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Sync();
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    Query q;
    if (!Prepare(q, origin, direction, maxDistance, layerMask, triggers)) return false;
    ClosestRay ray;
    ray.filter = q.filter;
    Cast(q.world->dynamics(), q.from, q.to).Ray(ray);
    if (!ray.collider) return false;
    // The fraction serves twice: 0.25 of a 20 m ray puts the point a quarter of the way along and
    // the distance at 5 m. On a miss, hit is left untouched.
    const float fraction = ray.m_closestHitFraction;
    Fill(hit, *ray.collider, q.from.lerp(q.to, fraction), ray.normal, fraction * q.length);
    return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    Query q;
    if (!Prepare(q, origin, direction, maxDistance, layerMask, triggers)) return out;
    AllRays rays;
    rays.filter = q.filter;
    Cast(q.world->dynamics(), q.from, q.to).Ray(rays);
    auto& hits = rays.hits;
    // Broadphase order says nothing about distance, so hits are sorted before duplicates go. With
    // A at 0.5, B at 0.2 and A at 0.3, the result is B, then A at 0.3.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const AllRays::Hit& a, const AllRays::Hit& b) { return a.fraction < b.fraction; });
    std::vector<Collider*> seen;
    for (const AllRays::Hit& h : hits) {
        if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
        seen.push_back(h.collider);
        RaycastHit& hit = out.emplace_back();
        Fill(hit, *h.collider, q.from.lerp(q.to, h.fraction), h.normal, h.fraction * q.length);
    }
    return out;
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Query q;
    // The first test refuses zero, negative and NaN radii, the second an infinite one.
    if (!(radius > 0) || !IsFinite(radius)) return false;
    if (!Prepare(q, origin, direction, maxDistance, layerMask, triggers)) return false;
    btSphereShape sphere(radius);
    ClosestSweep sweep;
    sweep.filter = q.filter;
    Cast(q.world->dynamics(), q.from, q.to).Sphere(sphere, sweep);
    if (!sweep.collider) return false;
    Fill(hit, *sweep.collider, sweep.point, sweep.normal, sweep.m_closestHitFraction * q.length);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    Query q;
    // Only the sync and the filter are wanted from Prepare; the upward direction and the distance
    // of 1 are there to pass its checks.
    if (!(radius > 0) || !IsFinite(radius) ||
        !Prepare(q, position, Vec3(0, 1, 0), 1, layerMask, triggers))
        return {};
    btSphereShape sphere(radius);
    // The probe is a local object that is not added to the world, so it leaves nothing behind to
    // remove.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    Overlaps overlaps;
    overlaps.filter = q.filter;
    overlaps.probe = &probe;
    q.world->dynamics().contactTest(&probe, overlaps);
    return overlaps.found;
}

}  // namespace sc
