#pragma once
// Plays the states of an animator controller on the object it sits on and the objects below it.
// Each tick it first lets a fired trigger switch the state (the first transition that listens
// to a pending trigger, from the current state or from "Any"; the trigger is used up), then
// advances the clip by the elapsed time times `speed` and the state's speed, calls the
// operations of the events the playback passed, and writes the clip's values at the new time.
// A trigger no transition takes stays pending until one does or ResetTrigger clears it.
//
// Ticks come with the frame (Normal), with each fixed step so that animated kinematic bodies
// move with the physics (AnimatePhysics), or on real time so a paused game still animates its
// menus (UnscaledTime). A disabled animator holds its pose.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/engine/asset_ref.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/object.h"

namespace sc {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };
SC_ENUM_NAMES(AnimatorUpdateMode, Normal, AnimatePhysics, UnscaledTime)

class Transform;

class Animator final : public Component {
public:
    AssetRef<AnimatorController> controller;
    float speed = 1;  ///< playback rate of every state; 0 holds the pose
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// Fires a named trigger ("AnimationTriggered"); it waits until a transition takes it.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerPending(std::string_view trigger) const { return triggers_.contains(std::string(trigger)); }
    /// Switches to the named state at its start; an unknown name is logged and changes nothing.
    void Play(const std::string& state);
    /// Sets the playback rate (the operation levels bind as "SetSpeed").
    void SetSpeed(float rate) { speed = rate; }

    /// Name of the state playing, or empty without a controller.
    std::string_view currentState() const;
    /// Seconds into the current state's clip.
    float stateTime() const { return time_; }
    /// True once a clip that does not loop has reached its end and holds there.
    bool finished() const;

    /// Advances the playback by `seconds` of its clock (what every tick does).
    void Advance(float seconds);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    static void Describe(Fields<Animator>& f) {
        f.add("controller", &Animator::controller).add("speed", &Animator::speed);
        f.add("updateMode", &Animator::updateMode);
        f.op("SetTrigger", &Animator::SetTrigger).op("ResetTrigger", &Animator::ResetTrigger);
        f.op("Play", &Animator::Play).op("SetSpeed", &Animator::SetSpeed);
    }

private:
    const AnimatorState* state() const;
    void Enter(int state);
    void TakeTrigger();
    // Calls the events between the two clip times; false when one of them switched the state.
    bool FireEvents(float from, float to, bool includeFrom);
    void ApplyPose();
    void ApplyTrack(const AnimationTrack& track, Transform& target, float time);

    std::set<std::string> triggers_;
    int state_ = -1;
    float time_ = 0;
    bool entered_ = false;  // the state's events at time 0 are still to be called
    bool begun_ = false;
    uint64_t entries_ = 0;  // counts state entries, so an event that switches state is seen
    std::vector<Ref<Transform>> targets_;  // per track of the current state
};

}  // namespace sc
