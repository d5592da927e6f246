/*
 * Runs the Bullet world for the scene and carries changes both ways between components and Bullet
 * objects. Components report what was added, altered, moved or removed, and these reports mostly
 * set flags and queue slots, which SyncNow later applies in a fixed order. A solid collider with a
 * Rigidbody at or above it becomes part of that body's shape; triggers and colliders without a
 * body get a collision object of their own. FixedStep syncs, advances Bullet once, writes the
 * poses back to the transforms, breaks overloaded joints and then updates contacts. Slots stored
 * in Bullet's user indices lead from a Bullet object back to its record.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/engine/layers.h"
#include "platform/physics/physics_messages.h"
#include "platform/physics/rigidbody.h"

namespace sc {
namespace {

// Set by the constructor and cleared by the destructor, so Find gives null while no world exists,
// whereas Current creates one and hands its ownership to the engine.
PhysicsWorld* g_world = nullptr;

// Speeds under which a body may fall asleep (after Bullet's two seconds of rest), m/s and rad/s.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
// Impact speed under which contacts do not bounce, m/s.
constexpr float kBounceThreshold = 2.0f;
constexpr int kContactPool = 512;  // manifolds and pair algorithms kept ready

// Two touching surfaces use the average of their friction and bounce.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet's own rule multiplies the two values: 0.6 against 0.2 would give 0.12, where this
    // gives 0.4.
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Equal within 1e-5 m (the squared distance is compared with 1e-10) and about a thousandth of a
// radian. The dot product is taken without its sign because q and -q are the same rotation.
bool Near(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1 - 1e-7f;
}

// A part's pose in its body object's frame, composed from the local poses between them the way
// the transforms compose world poses. It stays bit for bit the same while only the body moves;
// one worked out from the two world poses drifts by rounding far from the origin.
btTransform PoseInBody(const Transform& part, const Transform& body) {
    // The walk stops before the body's own transform, and the body's world scale is applied at the
    // end. With no rotation, a part at (1,0,0) under a parent at (0,1,0) scaled by 2 becomes
    // (2,1,0); a body scaled by 3 makes that (6,3,0).
    Vec3 position(0);
    Quat rotation(1, 0, 0, 0);
    for (const Transform* t = &part; t && t != &body; t = t->parent()) {
        position = t->localPosition() + t->localRotation() * (t->localScale() * position);
        rotation = t->localRotation() * rotation;
    }
    return ToBt(body.lossyScale() * position, rotation);
}

// Bullet multiplies forces and impulses by this factor per axis, so 0 stops them from moving the
// body along a frozen axis and 1 leaves them unchanged.
btVector3 LinearFactor(int constraints) {
    return btVector3(constraints & kFreezePositionX ? 0.0f : 1.0f,
                     constraints & kFreezePositionY ? 0.0f : 1.0f,
                     constraints & kFreezePositionZ ? 0.0f : 1.0f);
}

btVector3 AngularFactor(int constraints) {
    return btVector3(constraints & kFreezeRotationX ? 0.0f : 1.0f,
                     constraints & kFreezeRotationY ? 0.0f : 1.0f,
                     constraints & kFreezeRotationZ ? 0.0f : 1.0f);
}

template <class T>
void Erase(std::vector<T>& v, const T& value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifetime

PhysicsWorld& PhysicsWorld::Current() {
    if (!g_world) Engine::Current().AdoptFixedStepSystem(std::make_unique<PhysicsWorld>());
    return *g_world;
}

PhysicsWorld* PhysicsWorld::Find() { return g_world; }

PhysicsWorld::PhysicsWorld() : filter_(*this) {
    // Entry i holds one bit for each layer that layer i collides with, so at the start every layer
    // meets every other.
    collisionMasks_.fill(~0u);
    // Bullet's default pools hold 4096 contact manifolds and pair algorithms, several megabytes
    // written through before the first frame; a level touches a few hundred at most, and
    // beyond the pools Bullet allocates as it goes.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kContactPool;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPool;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<ContactDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to the dispatcher, broadphase and solver without owning them,
    // so they must outlive it.
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get());
    dynamics_->setGravity(ToBt(gravity_));
    // Static objects keep their boxes; the ones we move get theirs updated as they move.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
    dynamics_->getSolverInfo().m_restitutionVelocityThreshold = kBounceThreshold;
    // These two callbacks are Bullet globals, shared by every Bullet world in the process and not
    // tied to this one.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    g_world = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Bullet objects leave the world before any is freed.
    joints_.ForEach([this](int, JointRecord& r) { TakeOutJoint(r); });
    // Bodies come after the joints, because removing a constraint also unhooks it from the two
    // bodies it refers to.
    bodies_.ForEach([this](int, BodyRecord& r) {
        if (r.inWorld) dynamics_->removeRigidBody(r.body.get());
        r.inWorld = false;
    });
    colliders_.ForEach([this](int, ColliderRecord& r) {
        if (r.object) dynamics_->removeCollisionObject(r.object.get());
    });
    contacts_.Clear();
    if (g_world == this) g_world = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Settings

void PhysicsWorld::SetGravity(Vec3 gravity) {
    // An infinite or NaN gravity would spread into every velocity and pose, so it is turned away
    // and the previous value stays in force.
    if (!IsFinite(gravity)) {
        Log::Warning("Physics: gravity that is not a number is ignored");
        return;
    }
    gravity_ = gravity;
    dynamics_->setGravity(ToBt(gravity));
    bodies_.ForEach([this](int, BodyRecord& r) {
        if (r.inWorld) ApplySettings(r);
    });
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Layers::IsValid(a) || !Layers::IsValid(b)) {
        Log::Warning("Physics: IgnoreLayerCollision({0}, {1}) names a layer outside 0..31", a, b);
        return;
    }
    // Both masks change together, which keeps the table symmetric. Ignoring layers 2 and 5 clears
    // bit 5 in entry 2 and bit 2 in entry 5. With a equal to b, both references name the same
    // entry and the second line changes nothing more.
    const unsigned bitA = 1u << a, bitB = 1u << b;
    auto& ma = collisionMasks_[static_cast<size_t>(a)];
    auto& mb = collisionMasks_[static_cast<size_t>(b)];
    ma = ignore ? (ma & ~bitB) : (ma | bitB);
    mb = ignore ? (mb & ~bitA) : (mb | bitA);
    RefreshAllFilters();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!Layers::IsValid(a) || !Layers::IsValid(b)) return false;
    // One direction is enough to read, since IgnoreLayerCollision writes both entries.
    return !(collisionMasks_[static_cast<size_t>(a)] & (1u << b));
}

int PhysicsWorld::CollisionMask(int layer) const {
    // A layer that collides with everything gives -1, all bits set in a signed int; an invalid
    // layer gives 0.
    return Layers::IsValid(layer) ? static_cast<int>(collisionMasks_[static_cast<size_t>(layer)]) : 0;
}

void PhysicsWorld::RefreshFilter(btCollisionObject& object, unsigned group, unsigned mask) {
    // An object has a broadphase proxy only while it is in the world. Without one there is nothing
    // to refresh, as the group and mask are passed in when the object is added.
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    if (proxy->m_collisionFilterGroup == static_cast<int>(group) &&
        proxy->m_collisionFilterMask == static_cast<int>(mask))
        return;
    // Written to the old proxy first, because Bullet copies the group and mask from it when it
    // makes the new one.
    proxy->m_collisionFilterGroup = static_cast<int>(group);
    proxy->m_collisionFilterMask = static_cast<int>(mask);
    // A new proxy drops the pairs the masks now forbid and finds the ones they now allow.
    dynamics_->refreshBroadphaseProxy(&object);
}

void PhysicsWorld::RefreshAllFilters() {
    bodies_.ForEach([this](int, BodyRecord& r) {
        if (!r.inWorld) return;
        // Uses the layer recorded at the last build. A body with no shape gets an empty mask, the
        // same rule as in RebuildBody, so it meets nothing.
        const unsigned mask = r.shape.empty() ? 0u : collisionMasks_[static_cast<size_t>(r.layer)];
        RefreshFilter(*r.body, GroupOf(r.layer), mask);
    });
    colliders_.ForEach([this](int, ColliderRecord& r) {
        if (r.object)
            RefreshFilter(*r.object, GroupOf(r.layer), collisionMasks_[static_cast<size_t>(r.layer)]);
    });
}

// ---------------------------------------------------------------------------------------------
// What the components report

int PhysicsWorld::AddCollider(Collider& collider) {
    const int slot = colliders_.Add();
    colliders_.Get(slot)->component = &collider;
    MarkPending(slot);
    return slot;
}

void PhysicsWorld::RemoveCollider(int slot) {
    ColliderRecord* r = colliders_.Get(slot);
    if (!r || r->leaving) return;
    // The component pointer is dropped at once, but the record stays until the next sync because
    // Bullet may still point at its shape or object.
    r->component = nullptr;
    r->leaving = true;
    leavingColliders_.push_back(slot);
    structureDirty_ = true;
}

void PhysicsWorld::ColliderChanged(int slot) { MarkPending(slot); }

void PhysicsWorld::ColliderLayerChanged(int slot) { MarkPending(slot); }

void PhysicsWorld::ColliderMoved(int slot) {
    ColliderRecord* r = colliders_.Get(slot);
    if (!r || r->leaving) return;
    if (writingBack_ >= 0 && r->owner == writingBack_) {
        // The body carries its parts; its triggers follow it now.
        if (r->object) PoseStandalone(*r);
        return;
    }
    // The flag keeps a collider in the queue at most once, however often it moves between two
    // syncs.
    if (!r->moved) {
        r->moved = true;
        movedColliders_.push_back(slot);
    }
}

int PhysicsWorld::AddBody(Rigidbody& body) {
    const int slot = bodies_.Add();
    BodyRecord& r = *bodies_.Get(slot);
    r.component = &body;
    // The Bullet body exists from here on but joins the world only in RebuildBody, once its
    // colliders are known. The user indices set below let ColliderOf and RoleOf find the record
    // again.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, r.shape.shape());
    r.body = std::make_unique<btRigidBody>(info);
    r.body->setUserIndex(static_cast<int>(ObjectKind::Body));
    r.body->setUserIndex2(slot);
    // Queued apart from the rebuild so that ClaimColliders can hand over colliders that were
    // placed before this body existed.
    newBodies_.push_back(slot);
    MarkRebuild(slot);
    return slot;
}

void PhysicsWorld::RemoveBody(int slot) {
    BodyRecord* r = bodies_.Get(slot);
    if (!r || r->leaving) return;
    r->component = nullptr;
    r->leaving = true;
    leavingBodies_.push_back(slot);
    structureDirty_ = true;
}

void PhysicsWorld::BodyChanged(int slot) { MarkRebuild(slot); }

void PhysicsWorld::BodySettingsChanged(int slot) {
    BodyRecord* r = bodies_.Get(slot);
    // A body waiting for a rebuild is skipped, since RebuildBody applies the settings itself.
    if (r && r->inWorld && !r->rebuild) ApplySettings(*r);
}

void PhysicsWorld::BodyMoved(int slot) {
    if (slot == writingBack_) return;  // our own write-back, not a teleport
    BodyRecord* r = bodies_.Get(slot);
    if (!r || r->leaving || r->moved) return;
    r->moved = true;
    movedBodies_.push_back(slot);
}

int PhysicsWorld::AddJoint(FixedJoint& joint) {
    const int slot = joints_.Add();
    joints_.Get(slot)->component = &joint;
    structureDirty_ = true;
    return slot;
}

void PhysicsWorld::RemoveJoint(int slot) {
    JointRecord* r = joints_.Get(slot);
    if (!r) return;
    // Takes effect at once, unlike the removal of colliders and bodies, which waits for the next
    // sync.
    TakeOutJoint(*r);
    joints_.Remove(slot);
}

void PhysicsWorld::JointChanged(int slot) {
    JointRecord* r = joints_.Get(slot);
    if (!r || r->broken) return;
    // Dropping the constraint and building it again makes the joint hold the relative pose the
    // bodies have at that later sync, not the one it held before.
    TakeOutJoint(*r);
    r->pending = true;
    structureDirty_ = true;
}

void PhysicsWorld::MarkPending(int slot) {
    ColliderRecord* r = colliders_.Get(slot);
    // The pending flag keeps each slot in the queue at most once. It is cleared just before
    // placing, so a change reported after that queues the collider again.
    if (!r || r->leaving || r->pending) return;
    r->pending = true;
    pendingColliders_.push_back(slot);
    structureDirty_ = true;
}

void PhysicsWorld::MarkRebuild(int slot) {
    BodyRecord* r = bodies_.Get(slot);
    if (!r || r->leaving || r->rebuild) return;
    r->rebuild = true;
    rebuildBodies_.push_back(slot);
    structureDirty_ = true;
}

// ---------------------------------------------------------------------------------------------
// Accessors

btRigidBody* PhysicsWorld::LiveBody(int slot) {
    // Pending changes are applied first, so a body added a moment ago can be returned. The result
    // is null for an unknown slot or a body outside the world.
    Sync();
    BodyRecord* r = bodies_.Get(slot);
    return r && r->inWorld ? r->body.get() : nullptr;
}

btTransform PhysicsWorld::ObjectPose(const BodyRecord& record) const {
    // Bullet's pose is the object's pose times the centre of mass offset, so the inverse offset
    // undoes it. Without rotation, an object at x = 5 with its centre 1 m along x has its Bullet
    // body at 6, and 6 - 1 gives 5 again.
    return record.body->getCenterOfMassTransform() * record.shape.offset().inverse();
}

// Sets only the target for the next step and leaves the transform alone until AfterStep writes it
// back. A null position or rotation keeps that half of the pose, so two calls in one step, one for
// each, add up.
void PhysicsWorld::MoveKinematic(int slot, const Vec3* position, const Quat* rotation) {
    Sync();
    BodyRecord* r = bodies_.Get(slot);
    if (!r || !r->inWorld || !r->component) return;
    // Start from this step's target when one was set, so position and rotation combine.
    btTransform pose = r->scriptedMove ? r->kinematic.target * r->shape.offset().inverse()
                                       : PoseOf(r->component->transform());
    if (position) pose.setOrigin(ToBt(*position));
    if (rotation) pose.setRotation(ToBt(glm::normalize(*rotation)));
    r->kinematic.target = pose * r->shape.offset();
    r->scriptedMove = true;
    r->writeBack = true;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int child) const {
    const int kind = object.getUserIndex();
    const int slot = object.getUserIndex2();
    if (kind == static_cast<int>(ObjectKind::Collider)) {
        const ColliderRecord* r = colliders_.Get(slot);
        return r ? r->component : nullptr;
    }
    if (kind != static_cast<int>(ObjectKind::Body)) return nullptr;
    const BodyRecord* body = bodies_.Get(slot);
    if (!body) return nullptr;
    // Child numbers index solids only for a compound, whose parts RebuildBody adds in the same
    // order. For a single shape Bullet may pass -1 or a triangle number, so the one collider at
    // index 0 is used.
    if (!body->shape.isCompound()) child = 0;
    if (child < 0 || child >= static_cast<int>(body->solids.size())) return nullptr;
    const ColliderRecord* r = colliders_.Get(body->solids[static_cast<size_t>(child)]);
    return r ? r->component : nullptr;
}

Rigidbody* PhysicsWorld::RigidbodyOf(const ColliderRecord& collider) const {
    const BodyRecord* body = bodies_.Get(collider.owner);
    return body ? body->component : nullptr;
}

PairRole PhysicsWorld::RoleOf(const btCollisionObject& object) const {
    PairRole role;
    const int kind = object.getUserIndex();
    const int slot = object.getUserIndex2();
    if (kind == static_cast<int>(ObjectKind::Body)) {
        role.known = bodies_.Get(slot) != nullptr;
        role.motion = object.isKinematicObject() ? PairMotion::Kinematic : PairMotion::Dynamic;
        role.owner = slot;
    } else if (kind == static_cast<int>(ObjectKind::Collider)) {
        // A standalone object with an owner is a trigger carried by that body, so it counts as
        // Attached; without an owner it is Static. If the record is gone, known stays false.
        const ColliderRecord* r = colliders_.Get(slot);
        role.known = r != nullptr;
        role.trigger = r && r->trigger;
        role.owner = r ? r->owner : -1;
        role.motion = role.owner >= 0 ? PairMotion::Attached : PairMotion::Static;
    }
    return role;
}

Vec3 PhysicsWorld::VelocityOf(const Collider& collider, bool beforeStep) const {
    const ColliderRecord* r = colliders_.Get(collider.slot_);
    const BodyRecord* body = r ? bodies_.Get(r->owner) : nullptr;
    if (!body || !body->inWorld) return Vec3(0);
    // The earlier value comes from SnapshotVelocities. Kinematic bodies are left out because
    // Bullet works out their velocity during the step from the distance to the target, so the
    // snapshot would show the previous step's motion.
    if (beforeStep && !body->body->isKinematicObject())
        return ToVec3(stepStartVelocity_[static_cast<size_t>(r->owner)]);
    return ToVec3(body->body->getLinearVelocity());
}

bool PhysicsWorld::ColliderBounds(int slot, btVector3& lo, btVector3& hi) const {
    const ColliderRecord* r = colliders_.Get(slot);
    if (!r || !r->component || !r->shape.shape || (!r->object && !r->inCompound)) return false;
    // Transforms follow their bodies after every step, so the collider's own pose is current.
    r->shape.shape->getAabb(PoseOf(r->component->transform()) * r->shape.offset, lo, hi);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Sync: bring Bullet up to date with the scene

void PhysicsWorld::SyncNow() {
    // Guards against re-entry: building shapes or reading components during a sync may lead to a
    // call that asks for another one.
    if (syncing_) return;
    syncing_ = true;
    // The moves go first because PushMovedColliders can find a new owner, a new scale or a shifted
    // part and set structureDirty_, which is tested right after.
    PushMovedBodies();
    PushMovedColliders();
    if (structureDirty_) {
        // Cleared before the stages run, because they can set it again. The next sync then makes
        // one more pass, mostly over empty queues.
        structureDirty_ = false;
        // The order matters. Leaving bodies release their colliders as pending, and new bodies
        // claim theirs; placing then fills the solids lists, rebuilding turns those into shapes,
        // and joints come last because they need both bodies in the world at their final poses.
        RemoveLeavingColliders();
        RemoveLeavingBodies();
        ClaimColliders();
        PlacePendingColliders();
        RebuildBodies();
        BuildPendingJoints();
    }
    syncing_ = false;
}

void PhysicsWorld::PushMovedBodies() {
    for (int slot : movedBodies_) {
        BodyRecord* r = bodies_.Get(slot);
        if (!r) continue;
        r->moved = false;
        // A body awaiting a rebuild is skipped because RebuildBody reads the transform afresh.
        if (r->leaving || !r->inWorld || r->rebuild || !r->component) continue;
        const btTransform pose = PoseOf(r->component->transform()) * r->shape.offset();
        btRigidBody& body = *r->body;
        // A target set by MoveKinematic wins over a transform change made before the same step.
        if (body.isKinematicObject()) {
            // Bullet moves it there in the step and gives it the velocity that takes.
            if (!r->scriptedMove) r->kinematic.target = pose;
            continue;
        }
        body.setCenterOfMassTransform(pose);
        // Bullet predicts motion from the interpolation pose, so it is moved too. The body is then
        // woken, since a sleeping one would hang at its new place without falling or finding
        // contacts.
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
        dynamics_->updateSingleAabb(&body);
    }
    movedBodies_.clear();
}

void PhysicsWorld::PushMovedColliders() {
    for (int slot : movedColliders_) {
        ColliderRecord* r = colliders_.Get(slot);
        if (!r) continue;
        r->moved = false;
        if (r->leaving || r->pending || !r->component) continue;
        const Collider& collider = *r->component;
        // The scale is part of the built shape, so a new scale means placing the collider again,
        // as does a new owner. FindOwner skips leaving bodies, so once past this test the owner
        // record used below still has its component.
        if (FindOwner(collider) != r->owner || collider.transform().lossyScale() != r->builtScale) {
            MarkPending(slot);
            continue;
        }
        if (r->object) {
            PoseStandalone(*r);
        } else if (r->inCompound) {
            // A body carrying its parts along keeps its shape; only a part moved on it rebuilds.
            const BodyRecord* owner = bodies_.Get(r->owner);
            const btTransform local = PoseInBody(collider.transform(), owner->component->transform());
            if (!Near(local, r->poseInBody)) MarkRebuild(r->owner);
        }
    }
    movedColliders_.clear();
}

void PhysicsWorld::RemoveLeavingColliders() {
    for (int slot : leavingColliders_) {
        ColliderRecord* r = colliders_.Get(slot);
        if (!r) continue;
        Detach(slot, *r);
        colliders_.Remove(slot);
    }
    leavingColliders_.clear();
}

void PhysicsWorld::RemoveLeavingBodies() {
    for (int slot : leavingBodies_) {
        BodyRecord* r = bodies_.Get(slot);
        if (!r) continue;
        // Done before the record is removed, because that frees the Bullet body the world and its
        // constraints point at.
        TakeOutOfWorld(slot, *r);
        // Its colliders become static, or join a body further up.
        std::vector<int> members = r->solids;
        members.insert(members.end(), r->triggers.begin(), r->triggers.end());
        for (int c : members) {
            ColliderRecord* cr = colliders_.Get(c);
            if (!cr) continue;
            if (cr->object) dynamics_->removeCollisionObject(cr->object.get());
            cr->object.reset();
            SetDense(colliderIds_, c, {});
            // With the owner cleared, the Detach that Place runs later does not look up the slot
            // of a body that is gone.
            cr->owner = -1;
            cr->inCompound = false;
            MarkPending(c);
        }
        SetDense(bodyColliderIds_, slot, {});
        bodies_.Remove(slot);
    }
    leavingBodies_.clear();
}

void PhysicsWorld::ClaimColliders() {
    // A new body takes the colliders below it that have no nearer body.
    for (int slot : newBodies_) {
        BodyRecord* r = bodies_.Get(slot);
        if (!r || !r->component) continue;
        // Colliders with a nearer body are marked as well; Place asks FindOwner again, so they
        // return to that same body.
        for (Collider* c : r->component->gameObject().GetComponentsInChildren<Collider>(true))
            if (c->slot_ >= 0) MarkPending(c->slot_);
    }
    newBodies_.clear();
}

void PhysicsWorld::PlacePendingColliders() {
    // Walks by index and reads the size each turn, so a collider queued while another is being
    // placed is handled in this pass without upsetting the loop.
    for (size_t i = 0; i < pendingColliders_.size(); ++i) {
        const int slot = pendingColliders_[i];
        ColliderRecord* r = colliders_.Get(slot);
        if (!r || r->leaving || !r->component) continue;
        r->pending = false;
        Place(slot, *r);
    }
    pendingColliders_.clear();
}

void PhysicsWorld::RebuildBodies() {
    // Runs after all placing is done, so a body that gained ten colliders since the last sync is
    // built once, not ten times.
    for (int slot : rebuildBodies_) {
        BodyRecord* r = bodies_.Get(slot);
        if (!r || r->leaving || !r->component || !r->rebuild) continue;
        r->rebuild = false;
        RebuildBody(slot, *r);
    }
    rebuildBodies_.clear();
}

void PhysicsWorld::BuildPendingJoints() {
    joints_.ForEach([this](int, JointRecord& r) {
        if (r.pending && !r.broken && r.component) BuildJoint(r);
    });
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::SetDense(std::vector<ObjectId>& table, int slot, ObjectId id) {
    // The table is indexed by slot and grows on demand; slots skipped over get a default id, the
    // same value used elsewhere to clear an entry.
    const auto at = static_cast<size_t>(slot);
    if (at >= table.size()) table.resize(at + 1);
    table[at] = id;
}

int PhysicsWorld::FindOwner(const Collider& collider) const {
    // The search begins at the collider's own object and goes up, so the nearest registered body
    // wins. A result of -1 means the collider stands alone.
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        const Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
        if (!body || body->slot_ < 0) continue;
        const BodyRecord* r = bodies_.Get(body->slot_);
        if (r && !r->leaving) return body->slot_;
    }
    return -1;
}

void PhysicsWorld::Detach(int slot, ColliderRecord& record) {
    if (record.object) {
        dynamics_->removeCollisionObject(record.object.get());
        record.object.reset();
        SetDense(colliderIds_, slot, {});
    }
    if (BodyRecord* owner = bodies_.Get(record.owner)) {
        Erase(owner->triggers, slot);
        if (record.inCompound) {
            // The body's shape points at this collider's: out of the world until rebuilt.
            Erase(owner->solids, slot);
            TakeOutOfWorld(record.owner, *owner);
            MarkRebuild(record.owner);
        }
    }
    record.owner = -1;
    record.inCompound = false;
}

void PhysicsWorld::Place(int slot, ColliderRecord& record) {
    // Everything is undone first, because replacing record.shape below frees a shape that the
    // collider's own object or its body's compound could still point at.
    Detach(slot, record);
    const Collider& collider = *record.component;
    const int owner = FindOwner(collider);
    record.layer = collider.gameObject().layer();
    record.builtScale = collider.transform().lossyScale();
    record.trigger = collider.isTrigger();
    record.shape = ColliderShape{};
    collider.BuildShape(record.shape, record.builtScale, owner >= 0);
    if (!record.shape.shape) return;  // nothing to simulate yet (an empty mesh)
    if (owner >= 0 && !record.trigger) {
        // A solid part only joins the list here. The body leaves the world until RebuildBody gives
        // it a shape that includes the new part.
        BodyRecord& body = *bodies_.Get(owner);
        body.solids.push_back(slot);
        record.owner = owner;
        record.inCompound = true;
        TakeOutOfWorld(owner, body);
        MarkRebuild(owner);
        return;
    }
    PlaceStandalone(slot, record, owner);
}

void PhysicsWorld::PlaceStandalone(int slot, ColliderRecord& record, int owner) {
    const Collider& collider = *record.component;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape.shape.get());
    // A trigger on a body is flagged kinematic because it will move; an unowned object is static.
    // The extra flag lets a trigger report overlaps without pushing anything.
    int flags = owner >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserIndex(static_cast<int>(ObjectKind::Collider));
    object->setUserIndex2(slot);
    object->setUserIndex3(static_cast<int>(GroupOf(record.layer)));
    const PhysicMaterial material = collider.material().Checked();
    object->setFriction(material.dynamicFriction);
    object->setRestitution(material.bounciness);
    // A trigger that follows a body must stay awake to meet sleeping and static objects; static
    // colliders sleep so that Bullet leaves their boxes alone.
    object->forceActivationState(owner >= 0 ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    record.object = std::move(object);
    record.owner = owner;
    SetDense(colliderIds_, slot, collider.id());
    if (BodyRecord* body = bodies_.Get(owner)) body->triggers.push_back(slot);
    // Posed before it is added, since Bullet computes the first bounding box from the pose at that
    // moment. PoseStandalone skips its own box update here, as there is no proxy yet.
    PoseStandalone(record);
    dynamics_->addCollisionObject(record.object.get(), static_cast<int>(GroupOf(record.layer)),
                                  static_cast<int>(collisionMasks_[static_cast<size_t>(record.layer)]));
}

void PhysicsWorld::PoseStandalone(const ColliderRecord& record) {
    if (!record.object || !record.component) return;
    const btTransform pose = PoseOf(record.component->transform()) * record.shape.offset;
    record.object->setWorldTransform(pose);
    record.object->setInterpolationWorldTransform(pose);
    // Bullet does not refresh the box of a sleeping object here, so without this call a moved
    // static collider would still be found at its old place.
    if (record.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(record.object.get());
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::TakeOutOfWorld(int slot, BodyRecord& record) {
    if (!record.inWorld) return;
    // Joints go first, while the body is still in the world. They are marked pending, so
    // BuildPendingJoints can restore them once the body is back.
    MarkJointsOf(slot);
    dynamics_->removeRigidBody(record.body.get());
    record.inWorld = false;
}

void PhysicsWorld::RebuildBody(int slot, BodyRecord& record) {
    ++bodyRebuilds_;
    TakeOutOfWorld(slot, record);
    Rigidbody& rb = *record.component;
    rb.CheckFields();
    // Parts in a fixed order, so that the same scene always builds the same compound.
    auto& solids = record.solids;
    // Parts without a component or shape are dropped before the sort, whose comparison reads each
    // component without checking it.
    solids.erase(std::remove_if(solids.begin(), solids.end(),
                                [this](int c) {
                                    const ColliderRecord* r = colliders_.Get(c);
                                    return !r || !r->component || !r->shape.shape;
                                }),
                 solids.end());
    std::sort(solids.begin(), solids.end(), [this](int x, int y) {
        return colliders_.Get(x)->component->id() < colliders_.Get(y)->component->id();
    });
    const btTransform objectPose = PoseOf(rb.transform());
    const btTransform toObject = objectPose.inverse();
    std::vector<BodyShape::Part> parts;
    unsigned queryLayers = 0;
    for (int c : solids) {
        ColliderRecord& cr = *colliders_.Get(c);
        // Kept as the reference for PushMovedColliders, which computes the pose the same way, so a
        // part that has not moved on its body compares as equal.
        cr.poseInBody = PoseInBody(cr.component->transform(), rb.transform());
        parts.push_back({&cr.shape, toObject * PoseOf(cr.component->transform())});
        // Queries see the groups of all the parts, while collisions below are filtered by the
        // layer of the body's own object.
        queryLayers |= GroupOf(cr.layer);
    }
    record.shape.Build(parts, rb.centerOfMass_);
    record.layer = rb.gameObject().layer();
    const bool single = !record.shape.isCompound() && !record.shape.empty();
    // A body made of exactly one collider stores that collider's id by slot; a compound or empty
    // body stores the default id.
    SetDense(bodyColliderIds_, slot, single ? colliders_.Get(solids[0])->component->id() : ObjectId{});

    btRigidBody& body = *record.body;
    body.setCollisionShape(record.shape.shape());
    body.setUserIndex3(static_cast<int>(queryLayers));
    const btTransform pose = objectPose * record.shape.offset();
    // Must come before ApplySettings, because Bullet reads the motion state as soon as it is
    // attached.
    record.kinematic.target = pose;
    record.scriptedMove = false;
    ApplySettings(record);
    body.setCenterOfMassTransform(pose);
    // For a kinematic body the call above keeps the old pose as the interpolation pose. Setting it
    // here stops the next step from taking the rebuild for motion and giving the body a velocity.
    body.setInterpolationWorldTransform(pose);
    if (!solids.empty()) {
        // After the sort this is the solid collider with the lowest id, and its material gives the
        // whole body its friction and bounce.
        const Collider& first = *colliders_.Get(solids[0])->component;
        const PhysicMaterial material = first.material().Checked();
        body.setFriction(material.dynamicFriction);
        body.setRestitution(material.bounciness);
    }
    const unsigned mask = record.shape.empty() ? 0u : collisionMasks_[static_cast<size_t>(record.layer)];
    dynamics_->addRigidBody(&body, static_cast<int>(GroupOf(record.layer)), static_cast<int>(mask));
    record.inWorld = true;
    // Awake, so that the next step finds its contacts again (a sleeping pair is never tested).
    if (!rb.isKinematic_) body.activate(true);
}

void PhysicsWorld::ApplySettings(BodyRecord& record) {
    const Rigidbody& rb = *record.component;
    btRigidBody& body = *record.body;
    if (rb.isKinematic_) {
        // A mass of 0 makes Bullet raise the static flag, so the flag is cleared afterwards. Left
        // static, the body would be missing from the non-static list that AfterStep walks.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        if (body.getMotionState() != &record.kinematic) body.setMotionState(&record.kinematic);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                            btCollisionObject::CF_KINEMATIC_OBJECT));
        // Inertia grows in proportion to mass, so the shape keeps it for 1 kg and a new mass needs
        // no rebuild: 0.4 at 5 kg gives 2.
        body.setMassProps(rb.mass_, record.shape.unitInertia() * rb.mass_);
        body.setMotionState(nullptr);
        // Ends the always-awake state left from a kinematic phase; otherwise the body could never
        // fall asleep.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    if (rb.useGravity_ && !rb.isKinematic_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        // The flag is needed besides the zero, because Bullet gives its world gravity to unflagged
        // dynamic bodies when they are added or when that gravity changes.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setLinearFactor(LinearFactor(rb.constraints_));
    body.setAngularFactor(AngularFactor(rb.constraints_));
    body.setDamping(0, 0);  // drag is ours, with the game's meaning
    body.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    const bool continuous = rb.detection_ != CollisionDetectionMode::Discrete;
    const float r = record.shape.minHalfExtent();
    // Bullet sweeps a sphere along the path when a step moves the body further than this
    // threshold, and 0 turns that off. With a smallest half extent of 0.05 m and steps of 0.02 s,
    // sweeping starts above 2.5 m/s with a radius of 0.045 m.
    body.setCcdMotionThreshold(continuous ? r : 0.0f);
    body.setCcdSweptSphereRadius(continuous ? 0.9f * r : 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::MarkJointsOf(int bodySlot) {
    joints_.ForEach([this, bodySlot](int, JointRecord& r) {
        if (!r.constraint || (r.bodyA != bodySlot && r.bodyB != bodySlot)) return;
        TakeOutJoint(r);
        r.pending = true;
        structureDirty_ = true;
    });
}

void PhysicsWorld::TakeOutJoint(JointRecord& record) {
    if (!record.constraint) return;
    dynamics_->removeConstraint(record.constraint.get());
    record.constraint.reset();
    record.bodyA = record.bodyB = -1;
}

void PhysicsWorld::BuildJoint(JointRecord& record) {
    const FixedJoint& joint = *record.component;
    const Rigidbody* own = joint.GetComponent<Rigidbody>();
    const Rigidbody* other = joint.connectedBody();
    BodyRecord* a = own ? bodies_.Get(own->slot_) : nullptr;
    BodyRecord* b = other ? bodies_.Get(other->slot_) : nullptr;
    // The joint stays pending, so a later pass that finds the structure dirty tries again.
    if (!a || !a->inWorld || (other && (!b || !b->inWorld))) return;  // waits for its bodies
    btRigidBody& bodyA = *a->body;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    // Held where they are now, about A's centre of mass (so the torque is the joint's own).
    const btTransform inB = bodyB.getCenterOfMassTransform().inverse() * bodyA.getCenterOfMassTransform();
    record.constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, btTransform::getIdentity(), inB);
    record.feedback = btJointFeedback{};
    // Bullet writes the applied force and torque into the record during each step, and PollJoints
    // reads them. The record must therefore stay in place as long as the constraint exists.
    record.constraint->setJointFeedback(&record.feedback);
    record.constraint->enableFeedback(true);
    // The last argument turns off collisions between the two joined bodies.
    dynamics_->addConstraint(record.constraint.get(), true);
    record.bodyA = own->slot_;
    record.bodyB = b ? other->slot_ : -1;
    record.pending = false;
}

void PhysicsWorld::PollJoints() {
    struct Broken {
        Ref<FixedJoint> joint;
        float force;
    };
    // Broken joints are gathered first and reported after the walk, since message handlers and
    // Destroy may add or remove joints.
    std::vector<Broken> broken;
    joints_.ForEach([this, &broken](int, JointRecord& r) {
        if (!r.constraint || r.broken || !r.component) return;
        const float force = r.feedback.m_appliedForceBodyA.length();
        const float torque = r.feedback.m_appliedTorqueBodyA.length();
        // A limit that is not a number (from game data) never breaks the joint.
        auto within = [](float value, float limit) { return std::isnan(limit) || value <= limit; };
        // Both limits must hold, and reaching one exactly is allowed: with a break force of 100, a
        // force of 100 holds and 100.5 breaks.
        if (within(force, r.component->breakForce()) && within(torque, r.component->breakTorque()))
            return;
        TakeOutJoint(r);
        r.broken = true;
        broken.push_back({r.component, force});
    });
    for (const Broken& b : broken) {
        if (FixedJoint* joint = b.joint.get()) {
            PhysicsMessages::JointBreak(*joint, b.force);
            // Asked for a second time because the message handler may have destroyed the joint
            // itself.
            if (FixedJoint* still = b.joint.get()) Destroy(*still);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    Sync();
    // Taken after the sync, so that bodies just added are included, and before the solver changes
    // the velocities.
    SnapshotVelocities();
    RecordStepStarts();
    // Zero substeps makes Bullet advance by exactly dt in one go, with no time carried over to the
    // next call.
    dynamics_->stepSimulation(dt, 0, dt);
    AfterStep(dt);
    PollJoints();
    contacts_.Update(*this, *dispatcher_);
}

void PhysicsWorld::SnapshotVelocities() {
    stepStartVelocity_.resize(static_cast<size_t>(bodies_.capacity()));
    const auto& bodies = dynamics_->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i)
        stepStartVelocity_[static_cast<size_t>(bodies[i]->getUserIndex2())] = bodies[i]->getLinearVelocity();
}

void PhysicsWorld::AfterStep(float dt) {
    awake_.resize(static_cast<size_t>(bodies_.capacity()));
    const auto& bodies = dynamics_->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody& body = *bodies[i];
        const int slot = body.getUserIndex2();
        const bool kinematic = body.isKinematicObject();
        const bool awake = body.isActive();
        awake_[static_cast<size_t>(slot)] = awake;
        if (!kinematic && !awake) continue;  // asleep: nothing to do or write
        BodyRecord* r = bodies_.Get(slot);
        if (!r || !r->component) continue;
        if (kinematic) {
            // A kinematic body moved through its transform is already in place; only a
            // MoveKinematic target has to be written back. Clearing both flags makes the next move
            // start from the transform again.
            if (r->writeBack) WriteBack(slot, *r);
            r->writeBack = r->scriptedMove = false;
            continue;
        }
        const Rigidbody& rb = *r->component;
        // Dividing keeps the factor between 0 and 1 even for large drag, so the velocity never
        // reverses. A drag of 1 at 0.02 s gives 1/1.02, about 0.98; a drag of 100 gives 1/3.
        if (rb.drag_ > 0) body.setLinearVelocity(body.getLinearVelocity() * (1 / (1 + rb.drag_ * dt)));
        btVector3 w = body.getAngularVelocity();
        if (rb.angularDrag_ > 0) w *= 1 / (1 + rb.angularDrag_ * dt);
        const float speed = w.length();
        // Scales the whole vector, so the spin axis is kept: 14 rad/s with a limit of 7 is halved.
        if (speed > rb.maxAngularVelocity_) w *= rb.maxAngularVelocity_ / speed;
        body.setAngularVelocity(w);
        WriteBack(slot, *r);
    }
}

void PhysicsWorld::WriteBack(int slot, BodyRecord& record) {
    const btTransform pose = ObjectPose(record);
    // While this is set, BodyMoved ignores the body and ColliderMoved only repositions its
    // triggers. Otherwise the next sync would treat each write as a teleport and wake the body, so
    // it could never come to rest.
    writingBack_ = slot;
    record.component->transform().SetPositionAndRotation(ToVec3(pose.getOrigin()),
                                                         ToQuat(pose.getRotation()));
    writingBack_ = -1;
}

}  // namespace sc
