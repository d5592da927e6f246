#pragma once
// The one store of event assets: every name declared once with its class, and the one shared
// asset of each name, created on first use and kept for the whole game (not per scene).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/engine/event_asset.h"

namespace sc {

class EventAssetRegistry {
public:
    /// Declares the asset `name` of class T (the game's event class).
    template <std::derived_from<EventAssetBase> T>
    void Declare(std::string name) {
        AddDeclaration(std::move(name), {typeid(T), [] { return std::make_unique<T>(); }});
    }
    /// Makes class T known by `className`, for declarations by class name.
    template <std::derived_from<EventAssetBase> T>
    void DeclareClass(std::string className) {
        classes_.insert_or_assign(std::move(className),
                                  Factory{typeid(T), [] { return std::make_unique<T>(); }});
    }
    /// Declares the asset `name` of a class made known by DeclareClass; logs an unknown class.
    void Declare(std::string name, std::string_view className);

    /// The asset `name` as a T, created on first use; null with a log line when the name was
    /// never declared or its class is not a T.
    template <std::derived_from<EventAssetBase> T>
    T* Get(std::string_view name) {
        EventAssetBase* asset = Find(name);
        T* typed = dynamic_cast<T*>(asset);
        if (!typed) LogMissing(name, asset != nullptr);
        return typed;
    }

    /// The asset `name`, created on first use, or null when it was never declared. Does not log.
    EventAssetBase* Find(std::string_view name);

private:
    struct Factory {
        std::type_index type;
        std::function<std::unique_ptr<EventAssetBase>()> create;
    };
    struct Entry {
        Factory factory;
        std::unique_ptr<EventAssetBase> asset;  // made on first use
    };

    void AddDeclaration(std::string name, Factory factory);
    static void LogMissing(std::string_view name, bool declared);

    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, Factory, std::less<>> classes_;
};

}  // namespace sc
