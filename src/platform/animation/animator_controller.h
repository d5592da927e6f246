#pragma once
// The states an animator plays and the named triggers that switch between them: a data asset
// under assets/animations/, named by an Animator's "controller" field ("asset:animations/x.json").
//
//   { "default": "Idle",
//     "states": [ { "name": "Idle", "clip": { "length": 1, "loop": true, "tracks": [] } },
//                 { "name": "Swing", "speed": 1.5, "next": "Idle", "clip": { ... } } ],
//     "transitions": [ { "from": "Idle", "trigger": "AnimationTriggered", "to": "Swing" },
//                      { "from": "Any", "trigger": "Reset", "to": "Idle" } ] }
//
// A state whose clip does not loop moves on to its "next" state when the clip ends, or holds
// its last pose when it has none.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace sc {

struct AnimatorState {
    std::string name;
    float speed = 1;   ///< playback rate of the clip, times the animator's own speed; 0 or more
    std::string next;  ///< state played when a clip that does not loop ends; empty: hold
    AnimationClip clip;

    static void Describe(Fields<AnimatorState>& f) {
        f.add("name", &AnimatorState::name).add("speed", &AnimatorState::speed);
        f.add("next", &AnimatorState::next).add("clip", &AnimatorState::clip);
    }
};

/// Fired trigger `trigger` while in state `from` ("Any": in every state) switches to `to`.
struct AnimatorTransition {
    std::string from;
    std::string trigger;
    std::string to;

    static void Describe(Fields<AnimatorTransition>& f) {
        f.add("from", &AnimatorTransition::from).add("trigger", &AnimatorTransition::trigger);
        f.add("to", &AnimatorTransition::to);
    }
};

struct AnimatorController {
    std::string defaultState;  ///< played first; empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    /// Index of the state called `name`, or -1.
    int FindState(std::string_view name) const;
    /// Index of the state played first, or -1 when there are no states.
    int DefaultState() const;
    /// Every trigger name some transition listens to.
    std::vector<std::string> TriggerNames() const;

    /// What is wrong with the controller, one text per fault; empty when it plays as written.
    std::vector<std::string> Check() const;

    /// Reads a controller file; logs each fault as "Animation <path>: <fault>" and keeps what
    /// plays. Null when the text is not a JSON object. The loader of Resources::Load.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view path,
                                                           const std::string& text);

    static void Describe(Fields<AnimatorController>& f) {
        f.add("default", &AnimatorController::defaultState);
        f.add("states", &AnimatorController::states);
        f.add("transitions", &AnimatorController::transitions);
    }
};

}  // namespace sc
