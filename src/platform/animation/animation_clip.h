#pragma once
// Animation clips as data: keyed position, rotation, scale, active flags and number fields of
// objects below an animator, over time, and operations called when the playback passes a key.
//
//   { "length": 1.2, "loop": false,
//     "tracks": [ { "path": "Head", "property": "rotation",
//                   "keys": [[0, 0, 0, 0], [0.6, 90, 0, 0], [1.2, 0, 0, 0]] },
//                 { "path": "Dust", "property": "active", "keys": [[0, 0], [0.6, 1]] },
//                 { "property": "field", "component": "Image", "field": "color",
//                   "keys": [[0, 0, 0, 0, 0], [0.5, 0, 0, 0, 1]] } ],
//     "events": [ { "time": 0.6, "operation": "PlayHammerSound" } ] }
//
// A key is [time, values...]: three values for position (metres, local), rotation (Euler
// degrees, local, interpolated as angles so a key may turn past 360) and scale; one for active
// (0 hidden, anything else shown, held until the next key); one for a number field and four for
// a colour field. Between keys values are linear; before the first and after the last they hold.

#include <string>
#include <vector>

#include "platform/engine/enum_names.h"
#include "platform/engine/fields.h"

namespace sc {

enum class AnimatedProperty { position, rotation, scale, active, field };
SC_ENUM_NAMES(AnimatedProperty, position, rotation, scale, active, field)

struct AnimationTrack {
    std::string path;  ///< child path from the animator's object; empty: the object itself
    AnimatedProperty property = AnimatedProperty::position;
    std::string component;  ///< for a field track: the registered component type
    std::string field;      ///< for a field track: a number or colour field of that type
    std::vector<std::vector<float>> keys;  ///< [time in seconds, values...], times rising

    /// How many values each key of this track carries (a colour field gives 4 on its own).
    int ValueCount() const;

    static void Describe(Fields<AnimationTrack>& f) {
        f.add("path", &AnimationTrack::path).add("property", &AnimationTrack::property);
        f.add("component", &AnimationTrack::component).add("field", &AnimationTrack::field);
        f.add("keys", &AnimationTrack::keys);
    }
};

/// An operation of the animator object's components, called when the playback passes `time`.
struct AnimationEvent {
    float time = 0;         ///< seconds into the clip
    std::string operation;  ///< registered operation name
    std::string argument;   ///< handed to an operation that takes a value; empty: none

    static void Describe(Fields<AnimationEvent>& f) {
        f.add("time", &AnimationEvent::time).add("operation", &AnimationEvent::operation);
        f.add("argument", &AnimationEvent::argument);
    }
};

struct AnimationClip {
    float length = 1;  ///< seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    static void Describe(Fields<AnimationClip>& f) {
        f.add("length", &AnimationClip::length).add("loop", &AnimationClip::loop);
        f.add("tracks", &AnimationClip::tracks).add("events", &AnimationClip::events);
    }
};

/// The values of a track at `time` (seconds): up to four, as many as its keys carry. A track
/// without keys gives zeros.
std::vector<float> SampleTrack(const AnimationTrack& track, float time);

/// What is wrong with a clip, one text per fault ("track 2: key 3 has 2 values, expected 4");
/// empty when it plays as written.
std::vector<std::string> CheckClip(const AnimationClip& clip);

}  // namespace sc
