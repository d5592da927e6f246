/*
 * Stores each component type once and finds it by template name or by C++ class. Add is the single
 * way in and fills both maps with pointers to the same stored entry, which Find and
 * FindComponentType then hand out. Entries are never removed, so those pointers last as long as
 * the registry.
 */
#include "platform/engine/component_registry.h"

#include <deque>
#include <map>
#include <typeindex>

#include "platform/engine/log.h"

namespace sc {
namespace {

struct Registry {
    std::deque<ComponentType> types;  // a deque keeps every registration at its address
    std::map<std::string, const ComponentType*, std::less<>> byName;
    std::map<std::type_index, const ComponentType*> byClass;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void ComponentRegistry::Add(ComponentType type, const std::type_info& cls) {
    Registry& r = TheRegistry();
    auto byName = r.byName.find(type.name);
    auto byClass = r.byClass.find(cls);
    if (byName != r.byName.end() || byClass != r.byClass.end()) {
        // Name and class leading to the same entry is a repeated registration and passes silently.
        // A taken name with a new class, or a known class under a second name, is logged and
        // dropped.
        const bool same = byName != r.byName.end() && byClass != r.byClass.end() &&
                          byName->second == byClass->second;
        if (!same)
            Log::Error("ComponentRegistry: {0} clashes with an earlier registration; the first is kept",
                       type.name);
        return;
    }
    // The type has been moved from here on, so the key is read from the stored entry.
    const ComponentType& added = r.types.emplace_back(std::move(type));
    r.byName.emplace(added.name, &added);
    r.byClass.emplace(cls, &added);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const ComponentType* FindComponentType(const std::type_info& type) {
    const Registry& r = TheRegistry();
    auto it = r.byClass.find(type);
    return it == r.byClass.end() ? nullptr : it->second;
}

std::string ComponentClassName(const std::type_info& type) {
    // Answered before the lookup, so a transform has a readable name even when it isn't
    // registered.
    if (type == typeid(Transform)) return "Transform";
    const ComponentType* registered = FindComponentType(type);
    return registered ? registered->name : type.name();
}

}  // namespace sc
