/*
 * Raises the assigned event when InvokeCustomEvent is called, directly or as a registered
 * operation; with none assigned it logs a warning instead.
 */
#include "core/event_invoker.h"

#include "platform/engine/log.h"

namespace sc {

void EventInvoker::InvokeCustomEvent() {
    if (!CustomEvent) {
        Log::Warning("EventInvoker: {0} has no CustomEvent to raise", name());
        return;
    }
    CustomEvent->InvokeEvent();
}

void EventInvoker::Describe(Fields<EventInvoker>& f) {
    f.add("CustomEvent", &EventInvoker::CustomEvent);
    f.op("InvokeCustomEvent", &EventInvoker::InvokeCustomEvent);
}

}  // namespace sc
