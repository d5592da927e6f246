#pragma once
// What the engine knows of a registered component type: how to make one, which hooks it has,
// the fields templates may set, and the operations it offers by name (for timed calls, buttons
// and scripted presses). The component registry fills these once per type.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace sc {

class Component;
class FieldCodec;

/// The value an operation is called with: none, a flag (a button's pressed state), a whole
/// number, a number (a slider's value) or a text (an input field's text).
using OperationArgument = std::variant<std::monostate, bool, int, float, std::string>;

/// The alternative of OperationArgument that an operation taking a T is given.
template <class T>
constexpr std::size_t OperationArgumentIndex() {
    if constexpr (std::is_same_v<T, bool>) return 1;
    else if constexpr (std::is_same_v<T, int>) return 2;
    else if constexpr (std::is_same_v<T, float>) return 3;
    else if constexpr (std::is_same_v<T, std::string>) return 4;
    else static_assert(!sizeof(T), "operations take a bool, an int, a float or a string");
}

struct OperationInfo {
    std::string name;
    /// What the operation takes: the index of that alternative of OperationArgument, 0 for none.
    std::size_t parameter = 0;
    /// Calls the operation; one that takes a value gets the argument converted to its type
    /// (numbers convert to each other, anything else gives the type's default value).
    std::function<void(Component&, const OperationArgument&)> call;
};

/// The argument as a T: itself, a converted number, or T's default value.
template <class T>
T OperationArgumentAs(const OperationArgument& argument) {
    if (const T* same = std::get_if<T>(&argument)) return *same;
    if constexpr (std::is_arithmetic_v<T>) {
        if (const int* i = std::get_if<int>(&argument)) return static_cast<T>(*i);
        if (const float* f = std::get_if<float>(&argument)) return static_cast<T>(*f);
    }
    return T{};
}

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
