// The poses drawn between fixed steps: physics runs at 50 steps a second, so at 60 frames a
// second one frame in six would repeat the last picture. Each frame shows the moving bodies
// part-way through the last step instead (as engines interpolate rigid bodies), and puts the
// stepped poses back once the frame is drawn.

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sc {

void PhysicsWorld::RecordStepStarts() {
    const auto& bodies = dynamics_->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        BodyRecord* r = bodies_.Get(bodies[i]->getUserIndex2());
        if (!r) continue;
        r->stepStart = ObjectPose(*r);
        r->hasStepStart = true;
    }
}

// A body moved by game code since the step (a teleport, or a kinematic body placed by its
// transform) already shows where it is: it is left alone.
bool PhysicsWorld::ShowsBetweenSteps(int slot, const BodyRecord& r) const {
    return r.component && r.inWorld && !r.leaving && !r.moved && r.hasStepStart &&
           r.component->interpolation_ != RigidbodyInterpolation::None &&
           static_cast<size_t>(slot) < awake_.size() && awake_[static_cast<size_t>(slot)];
}

void PhysicsWorld::BeginFrameView(float fraction) {
    viewed_.clear();
    const auto& bodies = dynamics_->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        const int slot = bodies[i]->getUserIndex2();
        BodyRecord* r = bodies_.Get(slot);
        if (!r || !ShowsBetweenSteps(slot, *r)) continue;
        const btTransform end = ObjectPose(*r);
        if (end == r->stepStart) continue;
        const btVector3 origin = r->stepStart.getOrigin().lerp(end.getOrigin(), fraction);
        const btQuaternion rotation = r->stepStart.getRotation().slerp(end.getRotation(), fraction);
        writingBack_ = slot;
        r->component->transform().SetPositionAndRotation(ToVec3(origin), ToQuat(rotation));
        writingBack_ = -1;
        viewed_.push_back(slot);
    }
}

void PhysicsWorld::EndFrameView() {
    for (const int slot : viewed_) {
        BodyRecord* r = bodies_.Get(slot);
        // Moved by game code while shown: that move stands and reaches Bullet at the next sync.
        if (r && r->component && r->inWorld && !r->leaving && !r->moved) WriteBack(slot, *r);
    }
    viewed_.clear();
}

}  // namespace sc
