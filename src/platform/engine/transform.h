#pragma once
// Position, rotation and scale of a game object, and the object hierarchy.

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sc {

/// Told when a transform or one of its ancestors moves, or when its parent changes.
/// Called on the main thread, during the call that made the change.
class TransformListener {
public:
    virtual ~TransformListener() = default;
    virtual void OnTransformChanged(Transform& transform) = 0;
    virtual void OnTransformParentChanged(Transform& /*transform*/) {}
    /// The object of this transform moved to another layer.
    virtual void OnLayerChanged(Transform& /*transform*/) {}
};

enum class Space { World, Self };

/// The pose of a game object in its parent's frame, with the world pose derived from it.
/// World axes: +z forward (the track runs along it), +y up, +x right.
class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalPositionAndRotation(Vec3 position, Quat rotation);
    /// Local rotation as Euler angles in degrees, each in [0, 360).
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    Quat rotation() const;
    /// World scale, exact for uniform scales.
    Vec3 lossyScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetPositionAndRotation(Vec3 position, Quat rotation);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees);

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const;
    Vec3 TransformVector(Vec3 local) const;
    Vec3 InverseTransformVector(Vec3 world) const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    void Translate(Vec3 offset, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    /// Moves this transform under `parent` (null: to the root). With worldPositionStays the
    /// world pose is kept, otherwise the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Descendant by a path of child names separated by '/', or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(childCount() - 1); }

    void AddListener(TransformListener* listener);
    void RemoveListener(TransformListener* listener);

private:
    friend class Engine;
    friend class GameObject;

    void Invalidate();  // this and every descendant: world pose stale, listeners told
    void UpdateWorld() const;
    void DetachFromParent();

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<TransformListener*> listeners_;

    mutable bool worldDirty_ = true;
    mutable Vec3 worldPosition_{0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1};
};

}  // namespace sc
