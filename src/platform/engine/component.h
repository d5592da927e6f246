#pragma once
// Base of every behaviour attached to a game object, with the hooks the engine calls.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component_type.h"
#include "platform/engine/object.h"

namespace sc {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ComponentType;
class Routine;
struct RoutineHandle;

/// Per-frame hooks a component type overrides; only those get a place in the engine's lists.
enum HookBits : uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

/// Behaviour attached to a game object. The engine calls the hooks below only while the
/// component is enabled and its object is active in the hierarchy, except Awake and OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    /// Name and tag of the object this component is on.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    /// Enables or disables this component; calls OnEnable or OnDisable when its object is active.
    void SetEnabled(bool enabled);
    /// True while enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return on_; }

    /// The registered type of this component, or null for a type never registered.
    const ComponentType* type() const { return type_; }
    /// Calls the operation registered under this name, with `argument` for one that takes a
    /// value; false when this type has none.
    bool CallOperation(std::string_view operation, const OperationArgument& argument = {});

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Calls the operation registered under `operation` after `delay` seconds of game time.
    void Invoke(const std::string& operation, float delay);
    /// As Invoke, then again every `rate` seconds of game time.
    void InvokeRepeating(const std::string& operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& operation) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Hooks. Called on the main thread, in the frame order the engine documents.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// Which per-frame hooks the type T overrides (found at compile time).
    template <class T>
    static constexpr uint32_t HookMaskOf() {
        uint32_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            mask |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            mask |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            mask |= kHookLateUpdate;
        return mask;
    }

private:
    friend class Engine;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool on_ = false;  // OnEnable was called and OnDisable not yet
    bool destroyed_ = false;
    int32_t listSlot_[3] = {-1, -1, -1};
};

}  // namespace sc
