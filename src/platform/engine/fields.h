#pragma once
// What a type tells the templates about itself, once, in its static Describe:
//
//   static void Describe(Fields<CarController>& f) {
//       f.base<BaseComponent>();
//       f.add("rot_speed", &CarController::rot_speed).add("fr", &CarController::fr);
//       f.op("EndCutScene", &CarController::EndCutScene);
//   }
//
// Fields are set by name from template values; operations are called by name by timed calls,
// button bindings and the headless runner's scripted presses.

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/field_codec.h"

namespace sc {

/// A member type that templates can set: one with a codec in field_codec.h.
template <class M>
concept TemplateField = requires { CodecFor(FieldTag<M>{}); };

/// A type an operation may take its one value as.
template <class A>
concept OperationParameter = std::same_as<A, bool> || std::same_as<A, int> ||
                             std::same_as<A, float> || std::same_as<A, std::string>;

template <class T>
class Fields {
public:
    /// A field a template may set under `name`. A later entry of the same name replaces the
    /// earlier one, so a type may redefine a field it inherits.
    template <class M, class C>
        requires std::derived_from<T, C>
    Fields& add(std::string name, M C::*member) {
        static_assert(TemplateField<M>, "templates have no form for this field type");
        Put(fields_, FieldInfo{std::move(name),
                               [member](void* object) -> void* {
                                   return &(static_cast<C*>(static_cast<T*>(object))->*member);
                               },
                               &CodecOf<M>()});
        return *this;
    }

    /// An operation callable by name; a later one of the same name replaces the earlier one.
    template <class R, class C>
        requires std::derived_from<T, C> && std::derived_from<T, Component>
    Fields& op(std::string name, R (C::*method)()) {
        Put(operations_, OperationInfo{std::move(name), 0,
                                       [method](Component& component, const OperationArgument&) {
                                           (static_cast<C&>(static_cast<T&>(component)).*method)();
                                       }});
        return *this;
    }

    /// An operation taking one value (bool, int, float or std::string), such as a driving
    /// control's `gas_input(bool ispressed)`.
    template <class R, class C, class A>
        requires std::derived_from<T, C> && std::derived_from<T, Component> &&
                 OperationParameter<std::remove_cvref_t<A>>
    Fields& op(std::string name, R (C::*method)(A)) {
        using Value = std::remove_cvref_t<A>;
        Put(operations_,
            OperationInfo{std::move(name), OperationArgumentIndex<Value>(),
                          [method](Component& component, const OperationArgument& argument) {
                              (static_cast<C&>(static_cast<T&>(component)).*method)(
                                  OperationArgumentAs<Value>(argument));
                          }});
        return *this;
    }

    /// Takes in the fields and operations that `Base::Describe` declares.
    template <class Base>
        requires std::derived_from<T, Base>
    Fields& base() {
        Fields<Base> inherited;
        Base::Describe(inherited);
        for (FieldInfo& field : inherited.fields_) {
            field.address = [inner = std::move(field.address)](void* object) {
                return inner(static_cast<Base*>(static_cast<T*>(object)));
            };
            Put(fields_, std::move(field));
        }
        for (OperationInfo& operation : inherited.operations_) Put(operations_, std::move(operation));
        return *this;
    }

    std::vector<FieldInfo> fields() const { return fields_; }
    std::vector<OperationInfo> operations() const { return operations_; }

private:
    template <class U>
    friend class Fields;

    template <class Entry>
    static void Put(std::vector<Entry>& entries, Entry entry) {
        for (Entry& existing : entries)
            if (existing.name == entry.name) {
                existing = std::move(entry);
                return;
            }
        entries.push_back(std::move(entry));
    }

    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

}  // namespace sc
