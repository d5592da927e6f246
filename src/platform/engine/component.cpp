/*
 * Gives a component access to its object and to the engine's services. Identity questions go to
 * the game object, while routines and timed calls go to the current engine's schedulers, keyed by
 * this component's id, so the engine can stop them all by that id when the component is destroyed.
 * An engine must therefore exist before any of these calls.
 */
#include "platform/engine/component.h"

#include "platform/engine/component_type.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/engine/timed_calls.h"

namespace sc {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_ || destroyed_) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; Engine::Wake reads it when the object is
    // activated.
    if (!gameObject_->activeInHierarchy()) return;
    Engine& engine = Engine::Current();
    if (enabled)
        engine.TurnOn(*this);
    else
        engine.TurnOff(*this);
}

bool Component::CallOperation(std::string_view operation, const OperationArgument& argument) {
    // A type that was never registered has no operation table, so every name is answered with
    // false.
    const OperationInfo* op = type_ ? type_->FindOperation(operation) : nullptr;
    if (!op) return false;
    op->call(*this, argument);
    return true;
}

// The component itself may be disabled: only its object's state and its own destruction are
// checked.
RoutineHandle Component::StartCoroutine(Routine routine) {
    // An inactive object would stop the routine the moment it shows again: refuse it up front.
    if (destroyed_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '{0}' is inactive!",
                     name());
        return {};
    }
    return Engine::Current().routines().Start(id(), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

void Component::StopAllCoroutines() { Engine::Current().routines().StopAll(id()); }

void Component::Invoke(const std::string& operation, float delay) {
    Engine& engine = Engine::Current();
    // The delay counts from the scaled game clock, so a time scale of 0 holds the call back.
    engine.timedCalls().Invoke(id(), operation, delay, engine.clock().time);
}

void Component::InvokeRepeating(const std::string& operation, float delay, float rate) {
    Engine& engine = Engine::Current();
    engine.timedCalls().InvokeRepeating(id(), operation, delay, rate, engine.clock().time);
}

void Component::CancelInvoke() { Engine::Current().timedCalls().Cancel(id()); }

void Component::CancelInvoke(const std::string& operation) {
    Engine::Current().timedCalls().Cancel(id(), operation);
}

bool Component::IsInvoking() const { return Engine::Current().timedCalls().IsInvoking(id()); }

bool Component::IsInvoking(const std::string& operation) const {
    return Engine::Current().timedCalls().IsInvoking(id(), operation);
}

}  // namespace sc
