/*
 * Turns scripted presses into calls on live components. The constructor converts each written
 * value to the kind its operation takes and queues the presses by time; RunDue takes off those
 * that are due, and the target component is looked up only then. Problem and AllAccepted use the
 * same lookup and conversion but need only the registered types, not a scene.
 */
#include "app/press_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/engine/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

// What each alternative of OperationArgument is, for messages.
constexpr const char* kKinds[] = {"no value", "a flag (true or false)", "a whole number",
                                  "a number", "a text"};

// The first component of the registered type `name` whose object is active and which is enabled.
Component* FindActive(const std::string& name) {
    for (const auto& object : Engine::Current().Objects())
        for (const auto& component : object->components())
            if (component->isActiveAndEnabled() && component->type() &&
                component->type()->name == name)
                return component.get();
    return nullptr;
}

template <class T>
std::optional<T> Number(const std::string& text) {
    // The whole text must be consumed, so "12x" gives nothing, and neither does a number too large
    // for T.
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The value `text` gives an operation taking the alternative `parameter`, or nothing when it
// gives none of that kind.
std::optional<OperationArgument> ArgumentFor(std::size_t parameter,
                                             const std::optional<std::string>& text) {
    // The inner braces matter: success here is an optional holding the default argument, distinct
    // from the empty optional that means a misfit.
    if (parameter == 0) return text ? std::nullopt : std::optional<OperationArgument>{OperationArgument{}};
    if (!text) return std::nullopt;
    switch (parameter) {
        case 1:
            if (*text == "true" || *text == "false") return OperationArgument(*text == "true");
            return std::nullopt;
        case 2:
            if (const auto number = Number<int>(*text)) return OperationArgument(*number);
            return std::nullopt;
        case 3:
            // Parsed as a double and checked before narrowing: "1e39" is a valid double but lies
            // beyond float's range. The finite check refuses "inf" and "nan", which from_chars
            // accepts.
            if (const auto number = Number<double>(*text);
                number && std::isfinite(*number) &&
                std::abs(*number) <= std::numeric_limits<float>::max())
                return OperationArgument(static_cast<float>(*number));
            return std::nullopt;
        default: return OperationArgument(*text);
    }
}

const OperationInfo* FindOperation(const ScriptedPress& press) {
    const ComponentType* type = ComponentRegistry::Find(press.component);
    return type ? type->FindOperation(press.operation) : nullptr;
}

void Press(const ScriptedPress& press, const OperationArgument& argument) {
    Component* target = FindActive(press.component);
    if (!target) {
        Log::Error("Press: no active {0} in the scene for {0}.{1}@{2}", press.component,
                   press.operation, press.seconds);
        return;
    }
    Log::Info("Press: {0}.{1}{2}", press.component, press.operation,
              press.argument ? "=" + *press.argument : std::string());
    if (!target->CallOperation(press.operation, argument))
        Log::Error("Press: {0} has no operation {1}", press.component, press.operation);
}

}  // namespace

std::string PressScript::Problem(const ScriptedPress& press) {
    const OperationInfo* operation = FindOperation(press);
    // An unknown operation ends here as well, with the same empty answer as a value that fits.
    if (!operation || ArgumentFor(operation->parameter, press.argument)) return std::string();
    const std::string given =
        press.argument ? "\"" + *press.argument + "\"" : std::string(kKinds[0]);
    return press.component + "." + press.operation + " takes " + kKinds[operation->parameter] +
           ", not " + given;
}

PressScript::PressScript(const std::vector<ScriptedPress>& presses) {
    for (const ScriptedPress& press : presses) {
        const OperationInfo* operation = FindOperation(press);
        const std::optional<OperationArgument> argument =
            operation ? ArgumentFor(operation->parameter, press.argument) : std::nullopt;
        // A press that could not be resolved is queued too, with the default argument, so that
        // Press can log it when due.
        pending_.push_back({press, argument.value_or(OperationArgument{})});
    }
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        return a.press.seconds < b.press.seconds;
    });
    // The stable sort and the reversal together keep the written order among equal times: A@2,
    // B@1, C@2 is stored as C, A, B and taken from the back as B, A, C.
    std::reverse(pending_.begin(), pending_.end());
}

bool PressScript::AllAccepted(const std::vector<ScriptedPress>& presses) {
    bool accepted = true;
    for (const ScriptedPress& press : presses)
        if (const std::string problem = Problem(press); !problem.empty()) {
            Log::Error("stuntcar: --press refused: {0}", problem);
            accepted = false;
        }
    return accepted;
}

void PressScript::RunDue(double seconds) {
    // The small tolerance absorbs rounding in summed time: ten steps of 0.1 add up to just under
    // 1.0, yet a press at 1 is due.
    while (!pending_.empty() && pending_.back().press.seconds <= seconds + 1e-9) {
        // Copied because pop_back destroys the element; the press has left the queue before its
        // operation runs.
        const Pending next = pending_.back();
        pending_.pop_back();
        Press(next.press, next.argument);
    }
}

}  // namespace sc
