/*
 * Finds states by name, picks the one to start in and loads controllers from text. Transitions,
 * next states and the default all refer to states by name and are resolved through FindState,
 * where the first match wins. Parse logs what Check finds but still returns the controller, so
 * code that plays one must cope with names that lead nowhere.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>

#include "platform/engine/field_reader.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/template.h"

namespace sc {

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::DefaultState() const {
    if (states.empty()) return -1;
    // An unknown default name falls back to state 0, so -1 comes back only for an empty list.
    const int named = defaultState.empty() ? 0 : FindState(defaultState);
    return named < 0 ? 0 : named;
}

std::vector<std::string> AnimatorController::TriggerNames() const {
    std::vector<std::string> names;
    // Keeps the order of first use and drops repeats: triggers Hit, Reset, Hit give Hit, Reset.
    for (const AnimatorTransition& t : transitions)
        if (std::find(names.begin(), names.end(), t.trigger) == names.end())
            names.push_back(t.trigger);
    return names;
}

std::vector<std::string> AnimatorController::Check() const {
    std::vector<std::string> faults;
    if (states.empty()) faults.push_back("has no states");
    if (!defaultState.empty() && FindState(defaultState) < 0)
        faults.push_back(Format("default state {0} does not exist", defaultState));
    for (size_t s = 0; s < states.size(); ++s) {
        const AnimatorState& state = states[s];
        // FindState returns the first match, so a repeated name leads to a lower index: with Idle,
        // Swing, Idle the third state gets 0 instead of 2 and is reported.
        if (FindState(state.name) != int(s))
            faults.push_back(Format("state {0}: the name {1} is taken already", s, state.name));
        // Written as a negation so that NaN is reported as well.
        if (!(state.speed >= 0))
            faults.push_back(Format("state {0}: speed {1} is below 0", state.name, state.speed));
        if (!state.next.empty() && FindState(state.next) < 0)
            faults.push_back(Format("state {0}: next state {1} does not exist", state.name, state.next));
        for (const std::string& fault : CheckClip(state.clip))
            faults.push_back(Format("state {0}: {1}", state.name, fault));
    }
    for (size_t t = 0; t < transitions.size(); ++t) {
        const AnimatorTransition& transition = transitions[t];
        // "Any" is a wildcard for the from side only; the target must be a real state.
        if (transition.from != "Any" && FindState(transition.from) < 0)
            faults.push_back(Format("transition {0}: from state {1} does not exist", t, transition.from));
        if (FindState(transition.to) < 0)
            faults.push_back(Format("transition {0}: to state {1} does not exist", t, transition.to));
        if (transition.trigger.empty())
            faults.push_back(Format("transition {0}: names no trigger", t));
    }
    return faults;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view path,
                                                                    const std::string& text) {
    const std::unique_ptr<Template> file = Template::Parse(std::string(path), text);
    if (!file) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    FieldReader reader(*file);
    Fields<AnimatorController> fields;
    Describe(fields);
    // Describe supplies the mapping from keys in the file to members, such as "default" to
    // defaultState, so a new member has to be added there to be read.
    reader.ReadRecord(controller.get(), fields.fields(), file->root(), "AnimatorController");
    for (const std::string& fault : controller->Check()) Log::Error("Animation {0}: {1}", path, fault);
    return controller;
}

}  // namespace sc
