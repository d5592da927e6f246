/*
 * Turns the states of a controller into motion on scene objects. Update or FixedUpdate, whichever
 * the mode selects, feeds Advance, which takes a trigger, moves the clip time, fires the events
 * passed and writes the pose. Enter resolves the track paths once into targets_, and ApplyPose
 * then pairs tracks and targets by index. Since an event's operation can itself switch the state,
 * entries_ is compared before and after such calls.
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace sc {
namespace {

// The registered field `name` of the component of type `typeName` on `object`, with its
// component, or null.
void* FieldOf(GameObject& object, const std::string& typeName, const std::string& name,
              const FieldCodec** codec) {
    // The first component of the type decides. The result points into the live component, so it is
    // looked up again for each write and not kept.
    for (const auto& component : object.components()) {
        const ComponentType* type = component->type();
        if (!type || type->name != typeName) continue;
        const FieldInfo* field = type->FindField(name);
        if (!field) return nullptr;
        *codec = field->codec;
        return field->address(type->self(*component));
    }
    return nullptr;
}

}  // namespace

const AnimatorState* Animator::state() const {
    if (!controller || state_ < 0 || state_ >= int(controller->states.size())) return nullptr;
    return &controller->states[size_t(state_)];
}

std::string_view Animator::currentState() const {
    const AnimatorState* s = state();
    return s ? std::string_view(s->name) : std::string_view();
}

bool Animator::finished() const {
    const AnimatorState* s = state();
    // Advance sets time_ to exactly the clip length at the end, so this needs no tolerance.
    return s && !s->clip.loop && s->next.empty() && time_ >= s->clip.length;
}

// Pending triggers form a set: firing the same one twice before a transition takes it counts once.
void Animator::SetTrigger(const std::string& trigger) { triggers_.insert(trigger); }

void Animator::ResetTrigger(const std::string& trigger) { triggers_.erase(trigger); }

void Animator::Play(const std::string& name) {
    const int found = controller ? controller->FindState(name) : -1;
    if (found < 0) {
        Log::Warning("Animator {0}: no state {1}", this->name(), name);
        return;
    }
    // Set before entering, so that a Start that comes later does not replace this state with the
    // default one.
    begun_ = true;
    Enter(found);
    ApplyPose();
}

void Animator::Start() {
    if (begun_) return;
    begun_ = true;
    if (!controller) {
        Log::Warning("Animator {0}: no controller; it plays nothing", name());
        return;
    }
    // Without states the index is -1; state() then gives null and Advance does nothing.
    Enter(controller->DefaultState());
    ApplyPose();
}

void Animator::Update() {
    if (updateMode == AnimatorUpdateMode::Normal) Advance(Time::deltaTime());
    else if (updateMode == AnimatorUpdateMode::UnscaledTime) Advance(Time::unscaledDeltaTime());
}

void Animator::FixedUpdate() {
    if (updateMode == AnimatorUpdateMode::AnimatePhysics) Advance(Time::fixedDeltaTime());
}

void Animator::Enter(int index) {
    state_ = index;
    time_ = 0;
    entered_ = true;
    // Counts entering the same state again too, which comparing state_ would miss.
    ++entries_;
    targets_.clear();
    const AnimatorState* s = state();
    if (!s) return;
    for (const AnimationTrack& track : s->clip.tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!target)
            Log::Warning("Animator {0}: state {1}: no object {2}", name(), s->name, track.path);
        // A missing object is stored as null, because targets_ must stay index for index with the
        // tracks.
        targets_.emplace_back(target);
    }
}

// The order of the transitions decides, not the order of firing, and at most one trigger is used
// per call.
void Animator::TakeTrigger() {
    if (triggers_.empty()) return;
    const std::string_view current = currentState();
    for (const AnimatorTransition& t : controller->transitions) {
        if (t.from != current && t.from != "Any") continue;
        auto pending = triggers_.find(t.trigger);
        if (pending == triggers_.end()) continue;
        const int to = controller->FindState(t.to);
        // A transition to an unknown state is passed over and leaves the trigger pending for a
        // later match.
        if (to < 0) continue;
        triggers_.erase(pending);
        Enter(to);
        return;
    }
}

void Animator::Advance(float seconds) {
    if (!begun_) Start();
    if (!state()) return;
    TakeTrigger();
    const AnimatorState& s = *state();
    // Read after TakeTrigger, so that only a switch made later in this tick shows as a difference.
    const uint64_t entry = entries_;
    float step = seconds * speed * s.speed;
    // The negated test also catches NaN. Time never runs backwards; a zero step still writes the
    // pose.
    if (!(step >= 0) || !std::isfinite(step)) step = 0;
    const float length = s.clip.length > 0 ? s.clip.length : 0;
    const bool includeFrom = entered_;
    entered_ = false;
    const float from = time_;
    float to = from + step;
    // With length 1.2, time 1.0 and step 0.5, events from 1.0 to 1.2 are called, the time wraps to
    // 0.3, and events from 0 to 0.3 follow, those at 0 included.
    if (s.clip.loop && length > 0 && to >= length) {
        // One pass over the seam is enough: a tick longer than the clip calls each event once.
        if (!FireEvents(from, length, includeFrom)) return;
        to = std::fmod(to, length);
        if (!FireEvents(0, to, true)) return;
        time_ = to;
    } else if (!s.clip.loop && to >= length) {
        // Once the clip holds at its end, from equals length and is excluded, so events at the end
        // are not called again. On false the new state's time_ must stay as Enter set it, hence
        // the early return.
        if (!FireEvents(from, length, includeFrom)) return;
        time_ = length;
        ApplyPose();  // the clip's last pose, which the next state may not key
        // An event that switched has already returned above, so this guards against a switch while
        // the pose was written. The next state starts at 0; time beyond the end is dropped.
        if (!s.next.empty() && entries_ == entry) {
            if (const int next = controller->FindState(s.next); next >= 0) Enter(next);
        }
    } else {
        if (!FireEvents(from, to, includeFrom)) return;
        time_ = to;
    }
    ApplyPose();
}

bool Animator::FireEvents(float from, float to, bool includeFrom) {
    const AnimatorState* s = state();
    const uint64_t entry = entries_;
    for (const AnimationEvent& event : s->clip.events) {
        // The end counts and the start does not, so ticks that meet do not call an event twice:
        // one at 0.6 fires for 0.5 to 0.6 and is skipped for 0.6 to 0.7. includeFrom lets events
        // at 0 through.
        if (event.time > to || event.time < from || (event.time == from && !includeFrom)) continue;
        // Collected first as Refs, so an operation that changes the object's components does not
        // disturb the loop; each is tested for null before its call.
        std::vector<Ref<Component>> receivers;
        for (const auto& component : gameObject().components()) receivers.emplace_back(component.get());
        const OperationArgument argument =
            event.argument.empty() ? OperationArgument{} : OperationArgument{event.argument};
        bool taken = false;
        for (const Ref<Component>& receiver : receivers)
            if (Component* c = receiver.get()) taken |= c->CallOperation(event.operation, argument);
        if (!taken)
            Log::Warning("Animator {0}: state {1}: no component offers {2}", name(), s->name,
                         event.operation);
        // Tested after all receivers had the call; the old state's remaining events are dropped.
        if (entries_ != entry) return false;
    }
    return true;
}

void Animator::ApplyPose() {
    const AnimatorState* s = state();
    if (!s) return;
    for (size_t i = 0; i < s->clip.tracks.size() && i < targets_.size(); ++i)
        if (Transform* target = targets_[i].get()) ApplyTrack(s->clip.tracks[i], *target, time_);
}

void Animator::ApplyTrack(const AnimationTrack& track, Transform& target, float time) {
    // SampleTrack would give zeros here, which would move, flatten or hide the target; it is left
    // alone instead.
    if (track.keys.empty()) return;
    const std::vector<float> v = SampleTrack(track, time);
    switch (track.property) {
        case AnimatedProperty::position: target.SetLocalPosition(Vec3(v[0], v[1], v[2])); break;
        case AnimatedProperty::rotation: target.SetLocalRotation(Euler(Vec3(v[0], v[1], v[2]))); break;
        case AnimatedProperty::scale: target.SetLocalScale(Vec3(v[0], v[1], v[2])); break;
        case AnimatedProperty::active: {
            const bool show = v[0] != 0;
            // The pose is written every tick, so SetActive is called only on a change.
            if (target.gameObject().activeSelf() != show) target.gameObject().SetActive(show);
            break;
        }
        case AnimatedProperty::field: {
            const FieldCodec* codec = nullptr;
            void* value = FieldOf(target.gameObject(), track.component, track.field, &codec);
            // The codec's address serves as the type tag that makes the cast from void* valid.
            // Fields of other types are left unchanged.
            if (value && codec == &CodecOf<float>()) {
                *static_cast<float*>(value) = v[0];
            } else if (value && codec == &CodecOf<Color>() && v.size() >= 4) {
                *static_cast<Color*>(value) = Color{v[0], v[1], v[2], v[3]};
            }
            break;
        }
    }
}

}  // namespace sc
