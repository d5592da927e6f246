#pragma once
// How each kind of field value is read from a template: one codec per C++ field type, found at
// compile time from the member's type. Leaf kinds live in field_codec.cpp; lists, references,
// enumerations, events, assets and nested records are the templates below.

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/asset_ref.h"
#include "platform/engine/component_type.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/event_asset.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/resources.h"

namespace sc {

class TemplateRef;
template <class T>
class Fields;

/// Reads template values of one C++ type.
class FieldCodec {
public:
    virtual ~FieldCodec() = default;
    /// Reads `json` into the value at `value`; a bad value is reported through `reader` and
    /// leaves the value as it was.
    virtual void Read(void* value, const nlohmann::json& json, FieldReader& reader) const = 0;
    /// Lets go of what the value holds: empties a list, table or the lists inside a record and
    /// drops a reference (object, component, template, event or asset). Plain values stay.
    /// Used when a component that must not keep others alive is destroyed.
    virtual void Release(void* /*value*/) const {}
};

/// Selects a codec by overload on the field type; found by argument-dependent lookup.
template <class M>
struct FieldTag {};

template <class M>
const FieldCodec& CodecOf() {
    return CodecFor(FieldTag<M>{});
}

// Leaf kinds.
const FieldCodec& CodecFor(FieldTag<bool>);
const FieldCodec& CodecFor(FieldTag<int>);
const FieldCodec& CodecFor(FieldTag<int64_t>);
const FieldCodec& CodecFor(FieldTag<float>);
const FieldCodec& CodecFor(FieldTag<double>);
const FieldCodec& CodecFor(FieldTag<std::string>);
const FieldCodec& CodecFor(FieldTag<Vec2>);
const FieldCodec& CodecFor(FieldTag<Vec3>);
const FieldCodec& CodecFor(FieldTag<Quat>);
const FieldCodec& CodecFor(FieldTag<Color>);
const FieldCodec& CodecFor(FieldTag<TemplateRef>);

/// Lists: a JSON array of values of the element kind.
template <class E>
class ListCodec final : public FieldCodec {
public:
    void Read(void* value, const nlohmann::json& json, FieldReader& reader) const override {
        const std::optional<size_t> size = reader.ArraySize(json);
        if (!size) return;
        auto& list = *static_cast<std::vector<E>*>(value);
        list.assign(*size, E{});
        for (size_t i = 0; i < *size; ++i) {
            FieldReader::Step step(reader, i);
            if constexpr (std::is_same_v<E, bool>) {
                // The flags of a std::vector<bool> have no address of their own.
                bool flag = false;
                CodecOf<bool>().Read(&flag, reader.Element(json, i), reader);
                list[i] = flag;
            } else {
                CodecOf<E>().Read(&list[i], reader.Element(json, i), reader);
            }
        }
    }
    void Release(void* value) const override { static_cast<std::vector<E>*>(value)->clear(); }
};

template <class E>
const FieldCodec& CodecFor(FieldTag<std::vector<E>>) {
    static const ListCodec<E> codec;
    return codec;
}

/// Enumerations: by the value's name (SC_ENUM_NAMES), or by its integer. An enumeration without
/// names takes any integer.
template <class E>
class EnumCodec final : public FieldCodec {
public:
    void Read(void* value, const nlohmann::json& json, FieldReader& reader) const override {
        const EnumNameTable* names = nullptr;
        if constexpr (NamedEnum<E>) names = &ScEnumNames(E{});
        if (std::optional<int64_t> number = reader.EnumValue(json, names))
            *static_cast<E*>(value) = static_cast<E>(*number);
    }
};

template <class E>
    requires std::is_enum_v<E>
const FieldCodec& CodecFor(FieldTag<E>) {
    static const EnumCodec<E> codec;
    return codec;
}

/// Plain records with their own Describe: a JSON object of their fields.
template <class S>
class RecordCodec final : public FieldCodec {
public:
    void Read(void* value, const nlohmann::json& json, FieldReader& reader) const override {
        reader.ReadRecord(value, RecordFields(), json, "this record");
    }
    void Release(void* value) const override {
        for (const FieldInfo& field : RecordFields()) field.codec->Release(field.address(value));
    }

private:
    // Built on first use, so that a record may hold a list of itself.
    static const std::vector<FieldInfo>& RecordFields() {
        static const std::vector<FieldInfo> fields = [] {
            Fields<S> f;
            S::Describe(f);
            return f.fields();
        }();
        return fields;
    }
};

template <class S>
    requires(!std::derived_from<S, Object>) && requires(Fields<S>& f) { S::Describe(f); }
const FieldCodec& CodecFor(FieldTag<S>) {
    static const RecordCodec<S> codec;
    return codec;
}

/// Object references: "@A/B" an object of the same template, "@A/B:Type" a component on it.
template <class T>
class RefCodec final : public FieldCodec {
    static_assert(std::is_same_v<T, GameObject> || std::derived_from<T, Component>,
                  "a template reference names an object or a component");

public:
    void Read(void* value, const nlohmann::json& json, FieldReader& reader) const override {
        auto* ref = static_cast<Ref<T>*>(value);
        reader.ReadReference(json, [ref](const ReferenceTarget& target) { return Bind(*ref, target); });
    }
    void Release(void* value) const override { static_cast<Ref<T>*>(value)->reset(); }

private:
    // Points the handle at the target; returns what is wrong, or nothing.
    static std::string Bind(Ref<T>& ref, const ReferenceTarget& target) {
        if constexpr (std::is_same_v<T, GameObject>) {
            if (target.component) return "names a component where an object is expected";
            ref = &target.object;
        } else {
            T* found = target.component ? dynamic_cast<T*>(target.component)
                                        : target.object.GetComponent<T>();
            if (!found)
                return (target.component ? "is not a " : "has no ") + ComponentClassName(typeid(T));
            ref = found;
        }
        return {};
    }
};

// Unconstrained, so that two types may hold references to each other while one is incomplete.
template <class T>
const FieldCodec& CodecFor(FieldTag<Ref<T>>) {
    static const RefCodec<T> codec;
    return codec;
}

/// Event assets: "event:Name", the one shared asset of that name.
template <class T>
class EventCodec final : public FieldCodec {
public:
    void Read(void* value, const nlohmann::json& json, FieldReader& reader) const override {
        auto** event = static_cast<T**>(value);
        if (EventAssetBase* found = reader.Event(json)) {
            if (T* typed = dynamic_cast<T*>(found))
                *event = typed;
            else
                reader.Error("event " + found->name() + " is not of this field's class");
        } else if (reader.IsNull(json)) {
            *event = nullptr;
        }
    }
    void Release(void* value) const override { *static_cast<T**>(value) = nullptr; }
};

template <std::derived_from<EventAssetBase> T>
const FieldCodec& CodecFor(FieldTag<T*>) {
    static const EventCodec<T> codec;
    return codec;
}

/// Assets: "asset:path", loaded through Resources::Load<T>.
template <class T>
class AssetCodec final : public FieldCodec {
public:
    void Read(void* value, const nlohmann::json& json, FieldReader& reader) const override {
        auto* asset = static_cast<AssetRef<T>*>(value);
        if (reader.IsNull(json)) {
            *asset = AssetRef<T>();
        } else if (std::optional<std::string> path = reader.AssetPath(json)) {
            // A file that is there but does not load has had its line from Resources.
            if (std::shared_ptr<const T> loaded = Resources::Load<T>(*path))
                *asset = AssetRef<T>(*path, std::move(loaded));
        }
    }
    void Release(void* value) const override { *static_cast<AssetRef<T>*>(value) = AssetRef<T>(); }
};

template <class T>
const FieldCodec& CodecFor(FieldTag<AssetRef<T>>) {
    static const AssetCodec<T> codec;
    return codec;
}

}  // namespace sc
