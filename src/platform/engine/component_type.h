#pragma once
// What the engine knows of a registered component type: how to make one, which hooks it has,
// the fields templates may set, and the operations it offers by name (for timed calls, buttons
// and scripted presses). The component registry fills these once per type.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace sc {

class Component;
class FieldCodec;

struct OperationInfo {
    std::string name;
    std::function<void(Component&)> call;
};

/// One field a template may set: its name, where it lives in an object of the described type,
/// and how its values are read.
struct FieldInfo {
    std::string name;
    std::function<void*(void*)> address;  ///< the member, given the described object
    const FieldCodec* codec = nullptr;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    uint32_t hooks = 0;
    std::vector<OperationInfo> operations;
    std::vector<FieldInfo> fields;
    /// The component as the described type, the object its fields' addresses start from.
    std::function<void*(Component&)> self;

    const OperationInfo* FindOperation(std::string_view operation) const {
        for (const auto& op : operations)
            if (op.name == operation) return &op;
        return nullptr;
    }
    const FieldInfo* FindField(std::string_view field) const {
        for (const auto& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

/// The registration of the component class `type`, or null when it was never registered.
const ComponentType* FindComponentType(const std::type_info& type);
/// The name of a component class for messages: its registered name, when it has one.
std::string ComponentClassName(const std::type_info& type);

}  // namespace sc
