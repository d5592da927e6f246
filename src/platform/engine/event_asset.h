#pragma once
// Event assets: one shared object per event name, each with its ordered listener list. Components
// that do not call each other meet through them; a template names one with "event:Name".

#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/object.h"

namespace sc {

/// Base of every event asset. The registry creates one per declared name and keeps it for the
/// whole game; the game's event classes derive from EventAsset<Payload...>.
class EventAssetBase {
public:
    EventAssetBase() = default;
    EventAssetBase(const EventAssetBase&) = delete;
    EventAssetBase& operator=(const EventAssetBase&) = delete;
    virtual ~EventAssetBase() = default;

    /// The name the asset was declared under, as templates write it after "event:".
    const std::string& name() const { return name_; }

private:
    friend class EventAssetRegistry;
    std::string name_;
};

/// An event with the payload `Args...` and its listener list: an ordered multiset of handlers,
/// each a (receiver, method) pair. Used on the main thread only; nothing is locked.
template <class... Args>
class EventAsset : public EventAssetBase {
public:
    /// Appends the handler; the same pair may be present more than once and is then called once
    /// per presence.
    template <std::derived_from<Object> R, class C>
        requires std::derived_from<R, C>
    void AddListener(R& receiver, void (C::*method)(Args...)) {
        handlers_.push_back({receiver.id(), std::make_shared<MethodOf<C>>(method)});
    }

    /// Removes the last presence of an equal handler (same receiver, same method), if any.
    template <std::derived_from<Object> R, class C>
        requires std::derived_from<R, C>
    void RemoveListener(R& receiver, void (C::*method)(Args...)) {
        const MethodOf<C> wanted(method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->receiver == receiver.id() && it->method->Equals(wanted)) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }

    /// Calls the handlers present when the raise begins, in list order; a handler that adds or
    /// removes handlers changes the next raise, not this one. Handlers of destroyed receivers are
    /// skipped. An exception thrown by a handler ends the raise and goes on to the caller.
    void Raise(Args... args) {
        const std::vector<Handler> present = handlers_;
        bool stale = false;
        for (const Handler& handler : present) {
            if (Object* receiver = ResolveObject(handler.receiver))
                handler.method->Call(*receiver, args...);
            else
                stale = true;
        }
        // Receivers destroyed without unsubscribing leave the list, so it does not grow with
        // every scene load.
        if (stale)
            std::erase_if(handlers_, [](const Handler& h) { return !ResolveObject(h.receiver); });
    }

    /// Number of handlers in the list, counting repeats.
    size_t listenerCount() const { return handlers_.size(); }

private:
    struct Method {
        virtual ~Method() = default;
        virtual bool Equals(const Method& other) const = 0;
        virtual void Call(Object& receiver, Args... args) const = 0;
    };

    template <class R>
    struct MethodOf final : Method {
        explicit MethodOf(void (R::*m)(Args...)) : method(m) {}
        bool Equals(const Method& other) const override {
            const auto* same = dynamic_cast<const MethodOf*>(&other);
            return same && same->method == method;
        }
        void Call(Object& receiver, Args... args) const override {
            // The receiver was an R when it subscribed; the cast also serves an R that is a base
            // beside Object.
            if (R* r = dynamic_cast<R*>(&receiver)) (r->*method)(args...);
        }
        void (R::*method)(Args...);
    };

    struct Handler {
        ObjectId receiver;
        std::shared_ptr<const Method> method;
    };

    std::vector<Handler> handlers_;
};

}  // namespace sc
