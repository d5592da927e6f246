#pragma once
// Every component type the templates can name, registered once with its type name, factory,
// hooks, fields and operations. Each library has one registration function that the app calls
// at start-up (RegisterPhysicsComponents(), RegisterGameComponents(), ...):
//
//   void RegisterVehicleComponents() {
//       ComponentRegistry::Register<CarController>("CarController");
//       ComponentRegistry::Register<Wheel>("Wheel");
//   }
//
// Explicit calls, rather than static registrar objects, because the linker drops unreferenced
// objects of static libraries. Registering the same type again under the same name does nothing.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/fields.h"

namespace sc {

class ComponentRegistry {
public:
    /// Registers T under `name`; its fields and operations come from T::Describe, when it has one.
    template <std::derived_from<Component> T>
        requires std::default_initializable<T>
    static void Register(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.create = [] { return std::make_unique<T>(); };
        type.hooks = Component::HookMaskOf<T>();
        type.self = [](Component& component) -> void* { return static_cast<T*>(&component); };
        if constexpr (requires(Fields<T>& f) { T::Describe(f); }) {
            Fields<T> f;
            T::Describe(f);
            type.fields = f.fields();
            type.operations = f.operations();
        }
        Add(std::move(type), typeid(T));
    }

    /// The type registered under `name`, or null.
    static const ComponentType* Find(std::string_view name);
    /// The registration of T, or null when T was never registered.
    template <class T>
    static const ComponentType* Find() {
        return FindComponentType(typeid(T));
    }

private:
    static void Add(ComponentType type, const std::type_info& cls);
};

}  // namespace sc
