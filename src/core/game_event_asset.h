#pragma once
// The game's event assets: one shared object per notification, with its ordered listener list.
// Components add their handlers when enabled and remove them when disabled, so a disabled or
// destroyed component never hears an event and a re-enabled one is not subscribed twice.

#include <concepts>
#include <string>

#include "platform/engine/event_asset.h"

namespace sc {

/// The two groups the event classes are listed under where designers create event assets.
enum class EventGroup { GameEvent, LevelEvent };

/// Base of every event asset, and the class of the payload-free events.
class GameEventAsset : public EventAssetBase {
public:
    EventAsset<> GameEvent;  ///< listeners of a payload-free event; payload events leave it empty
    std::string DescriptionText = "Please Enter This Event's Description";  ///< designer's note

    /// Calls every listener in list order; an event nobody listens to logs a line and returns.
    void InvokeEvent();

    template <std::derived_from<Object> R, class C>
        requires std::derived_from<R, C>
    void AddListener(R& receiver, void (C::*method)()) {
        GameEvent.AddListener(receiver, method);
    }
    /// Removes the last presence of this handler; nothing when it is not there.
    template <std::derived_from<Object> R, class C>
        requires std::derived_from<R, C>
    void RemoveListener(R& receiver, void (C::*method)()) {
        GameEvent.RemoveListener(receiver, method);
    }

protected:
    /// Logs the line of a raise that finds no listener.
    static void ReportNoListener();
};

/// An event asset whose listeners take a payload. Its own GameEvent list hides the base's.
template <class... Payload>
class GameEventAssetOf : public GameEventAsset {
public:
    EventAsset<Payload...> GameEvent;  ///< listeners, called with the payload

    /// Calls every listener in list order with the payload; logs when there is none.
    void InvokeEvent(Payload... payload) {
        if (GameEvent.listenerCount() == 0) {
            ReportNoListener();
            return;
        }
        GameEvent.Raise(payload...);
    }

    template <std::derived_from<Object> R, class C>
        requires std::derived_from<R, C>
    void AddListener(R& receiver, void (C::*method)(Payload...)) {
        GameEvent.AddListener(receiver, method);
    }
    template <std::derived_from<Object> R, class C>
        requires std::derived_from<R, C>
    void RemoveListener(R& receiver, void (C::*method)(Payload...)) {
        GameEvent.RemoveListener(receiver, method);
    }
};

}  // namespace sc
