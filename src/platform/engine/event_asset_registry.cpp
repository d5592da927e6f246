/*
 * Keeps two maps: class name to factory, and event name to factory plus asset. Declaring an event
 * stores only its factory; Find runs it on the first lookup. A class must therefore be known
 * before an event is declared by its name.
 */
#include "platform/engine/event_asset_registry.h"

#include "platform/engine/log.h"

namespace sc {

void EventAssetRegistry::Declare(std::string name, std::string_view className) {
    auto it = classes_.find(className);
    if (it == classes_.end()) {
        Log::Error("EventAssetRegistry: event {0} names the unknown class {1}", name, className);
        return;
    }
    // The entry gets its own copy of the factory, so registering the class name again later leaves
    // this event unchanged.
    AddDeclaration(std::move(name), it->second);
}

void EventAssetRegistry::AddDeclaration(std::string name, Factory factory) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        entries_.emplace(std::move(name), Entry{std::move(factory), nullptr});
    } else if (it->second.factory.type != factory.type) {
        // The first declaration stays: components may already hold its asset.
        Log::Error("EventAssetRegistry: event {0} is declared twice with different classes", name);
    }
}

EventAssetBase* EventAssetRegistry::Find(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& entry = it->second;
    if (!entry.asset) {
        entry.asset = entry.factory.create();
        // Set after construction, so an event class's constructor still sees an empty name.
        entry.asset->name_ = it->first;
    }
    return entry.asset.get();
}

void EventAssetRegistry::LogMissing(std::string_view name, bool declared) {
    if (declared)
        Log::Error("EventAssetRegistry: event {0} is not of the class asked for", name);
    else
        Log::Error("EventAssetRegistry: no event named {0}", name);
}

}  // namespace sc
