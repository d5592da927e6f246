/*
 * Keeps each object's pose relative to its parent and derives the world pose from it on demand.
 * Setters change the local values and call Invalidate, which marks the whole subtree stale and
 * tells listeners; world getters go through UpdateWorld, which recomputes a stale pose from the
 * parent's. World setters convert back into the parent's frame first, so the local pose stays the
 * one source of truth. Code that changes a local value or the parent must end in Invalidate, or
 * the cached world pose goes out of date.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace sc {
namespace {

// An axis with divisor 0 gives 0 instead of infinity or NaN, which would otherwise spread into
// local poses: (6, 4, 5) by (2, 0, 1) gives (3, 0, 5).
Vec3 SafeDivide(Vec3 v, Vec3 by) {
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return Vec3(div(v.x, by.x), div(v.y, by.y), div(v.z, by.z));
}

}  // namespace

void Transform::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    Invalidate();
}

void Transform::SetLocalRotation(Quat rotation) {
    // Kept at unit length so that rounding from repeated Rotate calls does not build up into a
    // rotation that also scales.
    localRotation_ = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    Invalidate();
}

void Transform::SetLocalPositionAndRotation(Vec3 position, Quat rotation) {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    Invalidate();
}

Vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

// Climbs only as far as the first ancestor that is up to date. That is enough because Invalidate
// marks all descendants, so a fresh transform has fresh ancestors.
void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    if (parent_) {
        parent_->UpdateWorld();
        // Scale, then rotate, then move: a parent at (10, 0, 0) with scale 2 and no rotation puts
        // local (1, 0, 0) at (12, 0, 0).
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

Vec3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(Vec3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    Invalidate();
}

void Transform::SetRotation(Quat rotation) {
    rotation = glm::normalize(rotation);
    // The world rotation is parent * local, so the local one is the parent's inverse times the
    // wanted rotation, in that order.
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation;
    Invalidate();
}

// Sets both parts before a single Invalidate, so listeners are told once and don't see the new
// position with the old rotation.
void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    rotation = glm::normalize(rotation);
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(position);
        localRotation_ = glm::inverse(parent_->rotation()) * rotation;
    } else {
        localPosition_ = position;
        localRotation_ = rotation;
    }
    Invalidate();
}

Vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

Vec3 Transform::TransformPoint(Vec3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order: with the origin at (10, 0, 0), scale 2 and no
    // rotation, world (12, 0, 0) becomes (2, 0, 0) and then (1, 0, 0).
    return SafeDivide(glm::inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    return glm::inverse(rotation()) * world;
}

// Applies rotation and scale but not position; TransformDirection leaves out the scale as well.
Vec3 Transform::TransformVector(Vec3 local) const {
    UpdateWorld();
    return worldRotation_ * (worldScale_ * local);
}

Vec3 Transform::InverseTransformVector(Vec3 world) const {
    UpdateWorld();
    return SafeDivide(glm::inverse(worldRotation_) * world, worldScale_);
}

// Built from the cached world values rather than by multiplying the parents' matrices, so it
// agrees with TransformPoint also under non-uniform scales.
Mat4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return glm::translate(Mat4(1), worldPosition_) * glm::toMat4(worldRotation_) *
           glm::scale(Mat4(1), worldScale_);
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// A Self offset is turned but not scaled: for an object facing world +x, (0, 0, 1) moves it one
// unit along x, even at scale 2.
void Transform::Translate(Vec3 offset, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat delta = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat delta = AngleAxis(degrees, axis);
    // Both arguments are worked out from the old pose before the call. Half a turn about y around
    // the origin takes (1, 0, 0) to (-1, 0, 0) and turns the object with it.
    SetPositionAndRotation(point + delta * (position() - point), delta * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 direction = target - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (glm::dot(direction, direction) > 0) SetRotation(LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose, active state and scene must be read while the old parent is still attached,
    // since all that follows works on the new hierarchy.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();
    const int oldScene = gameObject().scene();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ = glm::inverse(parent_->rotation()) * worldRotation;
            localScale_ = SafeDivide(worldScale, parent_->lossyScale());
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    Invalidate();
    // Goes through a copy, so a listener may add or remove listeners from inside the callback.
    for (TransformListener* listener : std::vector(listeners_))
        listener->OnTransformParentChanged(*this);
    gameObject().AfterReparent(wasActive, oldScene);
}

// Leaves the world cache untouched; the caller has to call Invalidate afterwards, as SetParent
// does.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// An empty path gives this transform itself. Among children of the same name the first wins, with
// no going back: for "A/B" only the first A is searched for B.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts places in the list without this transform: in [a, b, c], moving a to 2
    // gives [b, c, a], and 9 is clamped to the same end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// The pointer is not owned, so a listener has to be removed before it is destroyed. Adding it
// twice gets it told twice; RemoveListener drops both entries.
void Transform::AddListener(TransformListener* listener) { listeners_.push_back(listener); }

void Transform::RemoveListener(TransformListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void Transform::Invalidate() {
    worldDirty_ = true;
    // Listeners are told on each change, even if the pose was already stale. The loop goes by
    // index because a callback may add a listener and so reallocate the vector.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnTransformChanged(*this);
    for (Transform* child : children_) child->Invalidate();
}

}  // namespace sc
