/*
 * Carries out changes to an object's layer, active state, scene and components, and tells the
 * Engine about those that matter to it. Activate and Deactivate are called only when the state
 * worked out over the whole parent chain changes, and Wake only when a component other than the
 * transform joins an active object. The transform is the link to the parents, so it must be
 * attached before the layer or scene is used.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/component_type.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace sc {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("GameObject: layer {0} of {1} is outside 0..31", layer, name_);
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    // Loops over a copy, so a listener may register or unregister during the call without
    // upsetting the iteration. The new layer is already set by then; children keep theirs.
    for (TransformListener* listener : std::vector(transform_->listeners_))
        listener->OnLayerChanged(*transform_);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return !destroyed_;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    // Compared with the state after the change: under an inactive parent only the flag changes and
    // the Engine is not called.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    const bool isActive = activeInHierarchy();
    if (isActive && !wasActive) Engine::Current().Activate(*this);
    if (!isActive && wasActive) Engine::Current().Deactivate(*this);
}

int GameObject::scene() const {
    return transform_->root().gameObject().sceneHandle_;
}

Component& GameObject::AddComponent(const ComponentType& type) {
    std::unique_ptr<Component> component = type.create();
    Component& ref = *component;
    Attach(std::move(component), &type, type.hooks);
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType* type,
                        uint32_t hooks) {
    Component& c = *component;
    c.gameObject_ = this;
    c.type_ = type ? type : FindComponentType(typeid(c));  // so AddComponent<T> can call operations
    c.hooks_ = hooks;
    components_.push_back(std::move(component));
    if (Transform* t = dynamic_cast<Transform*>(&c)) {
        transform_ = t;
        return;  // the transform has no hooks
    }
    // Comes last because waking can run the component's own code, which needs the fields set
    // above. The component lives on the heap, so c stays valid even if that code adds others and
    // components_ reallocates.
    if (activeInHierarchy()) Engine::Current().Wake(c);
}

void GameObject::AfterReparent(bool wasActiveInHierarchy, int oldScene) {
    // scene() reads the handle of the root, so an object that has no parent now must carry the
    // scene it was in before.
    if (!transform_->parent()) sceneHandle_ = oldScene;
    const bool isActive = activeInHierarchy();
    if (isActive && !wasActiveInHierarchy) Engine::Current().Activate(*this);
    if (!isActive && wasActiveInHierarchy) Engine::Current().Deactivate(*this);
}

GameObject* GameObject::Find(std::string_view name) {
    // Takes the first match in list order and skips empty slots. The walk up the parents is tested
    // last because it costs the most.
    for (const auto& object : Engine::Current().Objects())
        if (object && !object->destroyed_ && object->name_ == name && object->activeInHierarchy())
            return object.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& object : Engine::Current().Objects())
        if (object && !object->destroyed_ && object->tag_ == tag && object->activeInHierarchy())
            return object.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const auto& object : Engine::Current().Objects())
        if (object && !object->destroyed_ && object->tag_ == tag && object->activeInHierarchy())
            found.push_back(object.get());
    return found;
}

}  // namespace sc
