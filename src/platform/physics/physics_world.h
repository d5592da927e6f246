#pragma once
// The game's one physics world: Bullet's dynamics world, the records of every collider, body
// and joint that takes part, and the fixed step that keeps them and the transforms in step.
// Physics-internal (includes Bullet): the game uses Physics and the components.

#include <array>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/engine.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/pair_filter.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/slot_table.h"

namespace sc {

class Collider;
class Rigidbody;
class FixedJoint;

/// One fixed step (the engine's fixedDeltaTime, 0.02 s), in this order:
///   1. sync: colliders, bodies and joints added, removed or changed since the last step are
///      placed, and transforms moved by game code are pushed to Bullet (only those that moved);
///   2. Bullet steps once, with no substeps;
///   3. drag and the angular speed limit are applied, and the poses of awake dynamic bodies
///      (and of kinematic bodies moved by MovePosition) are written to their transforms;
///   4. joints over their break force or torque break (OnJointBreak);
///   5. touching pairs are compared with the last step's: exits, then enters, are sent.
/// Everything runs on the main thread; no game code runs inside Bullet's step.
/// For the frame's LateUpdate and drawing, every moving body whose interpolation is not None
/// shows the pose part-way between the start and the end of the last step (BeginFrameView);
/// EndFrameView puts the stepped poses back, so the simulation never sees the shown ones.
class PhysicsWorld final : public FixedStepSystem {
public:
    /// The running engine's world, created (and handed to the engine) on first use.
    static PhysicsWorld& Current();
    /// The running engine's world, or null when none has been made.
    static PhysicsWorld* Find();

    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    void BeginFrameView(float fraction) override;
    void EndFrameView() override;

    /// Acceleration of gravity, m/s^2; (0, -9.81, 0) by default.
    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);
    /// Whether colliders on layers a and b pass through each other (both ways).
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Layers that collide with `layer`, as a bit mask.
    int CollisionMask(int layer) const;
    /// Whether queries report triggers when they are not told; false by default.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    /// Brings Bullet up to date with every change made since the last step. Queries and the
    /// rigidbody accessors call it; it costs nothing when nothing changed.
    void Sync() {
        if (structureDirty_ || !movedBodies_.empty() || !movedColliders_.empty()) SyncNow();
    }

    /// Bodies whose shape and mass were built so far (for tests: a moving body keeps its shape).
    int bodyRebuilds() const { return bodyRebuilds_; }

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    const btDiscreteDynamicsWorld& dynamics() const { return *dynamics_; }

    // Called by the components.
    int AddCollider(Collider& collider);
    void RemoveCollider(int slot);
    void ColliderChanged(int slot);  // shape, trigger flag, material or parent changed
    void ColliderMoved(int slot);
    void ColliderLayerChanged(int slot);
    int AddBody(Rigidbody& body);
    void RemoveBody(int slot);
    void BodyChanged(int slot);          // motion type, centre of mass or layer changed
    void BodySettingsChanged(int slot);  // mass, gravity, constraints or detection changed
    void BodyMoved(int slot);
    int AddJoint(FixedJoint& joint);
    void RemoveJoint(int slot);
    void JointChanged(int slot);

    /// The live Bullet body of a rigidbody (after a sync), or null while it takes no part.
    btRigidBody* LiveBody(int slot);
    BodyRecord* body(int slot) const { return bodies_.Get(slot); }
    ColliderRecord* collider(int slot) const { return colliders_.Get(slot); }
    JointRecord* joint(int slot) const { return joints_.Get(slot); }
    /// Moves a kinematic body during the next step to a new object position and/or rotation.
    void MoveKinematic(int slot, const Vec3* position, const Quat* rotation);
    /// Pose of a simulated body's object as Bullet has it.
    btTransform ObjectPose(const BodyRecord& record) const;

    /// The collider a Bullet object stands for; `child` picks the part of a body's compound.
    Collider* ColliderOf(const btCollisionObject& object, int child) const;
    /// The one collider a Bullet object stands for; none for a compound body, whose contacts
    /// and hits name a part (ColliderOf). Reads only a small dense table: the contact pass
    /// calls it for every manifold of every step.
    ObjectId SingleColliderId(const btCollisionObject& object) const {
        const int kind = object.getUserIndex();
        const auto slot = static_cast<size_t>(object.getUserIndex2());
        if (kind == static_cast<int>(ObjectKind::Collider))
            return slot < colliderIds_.size() ? colliderIds_[slot] : ObjectId{};
        if (kind == static_cast<int>(ObjectKind::Body))
            return slot < bodyColliderIds_.size() ? bodyColliderIds_[slot] : ObjectId{};
        return {};
    }
    /// Whose sleep an object's activity follows: a body slot, kNeverAwake for a static
    /// collider, kAlwaysAwake for a trigger that follows a body.
    static constexpr int kNeverAwake = -1;
    static constexpr int kAlwaysAwake = -2;
    int SleepTag(const btCollisionObject& object) const {
        if (object.getUserIndex() == static_cast<int>(ObjectKind::Body)) return object.getUserIndex2();
        return object.isStaticObject() ? kNeverAwake : kAlwaysAwake;
    }
    /// Whether objects of that tag were awake after the last step (dense: read every step).
    bool AwakeAfterStep(int tag) const {
        if (tag < 0) return tag == kAlwaysAwake;
        return static_cast<size_t>(tag) < awake_.size() && awake_[static_cast<size_t>(tag)];
    }
    /// The rigidbody a collider belongs to, or null for a static collider.
    Rigidbody* RigidbodyOf(const ColliderRecord& collider) const;
    /// How a Bullet object takes part in pairs (for the pair filter).
    PairRole RoleOf(const btCollisionObject& object) const;
    /// Linear velocity of the body a collider belongs to (zero when static), m/s: as it was
    /// before the last step when `beforeStep`, else now.
    Vec3 VelocityOf(const Collider& collider, bool beforeStep) const;
    /// World-space box around a collider; false while it takes no part.
    bool ColliderBounds(int slot, btVector3& lo, btVector3& hi) const;

private:
    void SyncNow();
    void PushMovedBodies();
    void PushMovedColliders();
    void RemoveLeavingColliders();
    void RemoveLeavingBodies();
    void ClaimColliders();
    void PlacePendingColliders();
    void RebuildBodies();
    void BuildPendingJoints();
    void RefreshFilter(btCollisionObject& object, unsigned group, unsigned mask);

    void Detach(int slot, ColliderRecord& record);
    void Place(int slot, ColliderRecord& record);
    void PlaceStandalone(int slot, ColliderRecord& record, int owner);
    void RebuildBody(int slot, BodyRecord& record);
    void ApplySettings(BodyRecord& record);
    void TakeOutOfWorld(int slot, BodyRecord& record);
    void PoseStandalone(const ColliderRecord& record);
    int FindOwner(const Collider& collider) const;
    void MarkPending(int colliderSlot);
    void MarkRebuild(int bodySlot);
    void MarkJointsOf(int bodySlot);
    void BuildJoint(JointRecord& record);
    void TakeOutJoint(JointRecord& record);
    unsigned GroupOf(int layer) const { return 1u << layer; }
    static void SetDense(std::vector<ObjectId>& table, int slot, ObjectId id);

    void SnapshotVelocities();
    void RecordStepStarts();
    bool ShowsBetweenSteps(int slot, const BodyRecord& record) const;
    void AfterStep(float dt);
    void WriteBack(int slot, BodyRecord& record);
    void PollJoints();
    void RefreshAllFilters();

    Vec3 gravity_{0, -9.81f, 0};
    bool queriesHitTriggers_ = false;
    std::array<unsigned, 32> collisionMasks_;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<ContactDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    PairFilter filter_;
    ContactTracker contacts_;

    SlotTable<ColliderRecord> colliders_;
    SlotTable<BodyRecord> bodies_;
    SlotTable<JointRecord> joints_;
    // Dense per-slot data the per-step passes read, so that they stay in the cache.
    std::vector<ObjectId> colliderIds_;      // by collider slot, while it has its own object
    std::vector<ObjectId> bodyColliderIds_;  // by body slot, while its shape is one collider
    std::vector<btVector3> stepStartVelocity_;  // by body slot, m/s
    std::vector<uint8_t> awake_;                // by body slot, after the last step
    std::vector<int> pendingColliders_, leavingColliders_, movedColliders_;
    std::vector<int> newBodies_, leavingBodies_, rebuildBodies_, movedBodies_;
    bool structureDirty_ = false;
    bool syncing_ = false;
    int bodyRebuilds_ = 0;
    int writingBack_ = -1;  // slot of the body whose pose is being written to its transform
    std::vector<int> viewed_;  // bodies showing a pose between steps until EndFrameView
};

}  // namespace sc
