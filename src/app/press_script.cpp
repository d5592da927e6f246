#include "app/press_script.h"

#include <algorithm>

#include "platform/engine/component_type.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

// The first component of the registered type `name` whose object is active and which is enabled.
Component* FindActive(const std::string& name) {
    for (const auto& object : Engine::Current().Objects())
        for (const auto& component : object->components())
            if (component->isActiveAndEnabled() && component->type() &&
                component->type()->name == name)
                return component.get();
    return nullptr;
}

void Press(const ScriptedPress& press) {
    Component* target = FindActive(press.component);
    if (!target) {
        Log::Error("Press: no active {0} in the scene for {0}.{1}@{2}", press.component,
                   press.operation, press.seconds);
        return;
    }
    Log::Info("Press: {0}.{1}", press.component, press.operation);
    if (!target->CallOperation(press.operation))
        Log::Error("Press: {0} has no operation {1}", press.component, press.operation);
}

}  // namespace

PressScript::PressScript(std::vector<ScriptedPress> presses) : pending_(std::move(presses)) {
    std::stable_sort(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) {
        return a.seconds < b.seconds;
    });
    std::reverse(pending_.begin(), pending_.end());
}

void PressScript::RunDue(double seconds) {
    while (!pending_.empty() && pending_.back().seconds <= seconds + 1e-9) {
        const ScriptedPress press = pending_.back();
        pending_.pop_back();
        Press(press);
    }
}

}  // namespace sc
