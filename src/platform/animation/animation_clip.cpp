/*
 * Evaluates animation tracks at a given time and checks clips for faults. A key is a row of
 * floats, its time first and its values after it, so a key has one entry more than ValueCount.
 * SampleTrack searches by time and relies on keys being in time order; CheckClip reports keys that
 * break this or have the wrong size, and collects all the faults it finds instead of stopping at
 * the first.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/format.h"

namespace sc {

int AnimationTrack::ValueCount() const {
    switch (property) {
        case AnimatedProperty::position:
        case AnimatedProperty::rotation:
        case AnimatedProperty::scale: return 3;
        case AnimatedProperty::active: return 1;
        case AnimatedProperty::field:
            // A field track carries what its first key carries: one number or a colour's four.
            return keys.empty() || keys.front().size() < 2 ? 1
                                                           : int(keys.front().size()) - 1;
    }
    return 1;
}

// The result has ValueCount entries, all 0 for a track without keys. Values a key lacks are read
// as 0.
std::vector<float> SampleTrack(const AnimationTrack& track, float time) {
    const size_t count = size_t(track.ValueCount());
    std::vector<float> out(count, 0.0f);
    const auto& keys = track.keys;
    if (keys.empty()) return out;
    auto value = [&](const std::vector<float>& key, size_t i) {
        return i + 1 < key.size() ? key[i + 1] : 0.0f;
    };
    // First key later than `time`; the one before it is where the playback stands.
    const auto after = std::upper_bound(
        keys.begin(), keys.end(), time,
        [](float t, const std::vector<float>& key) { return !key.empty() && t < key[0]; });
    // Outside the keys nothing is extrapolated: before the first key its values hold, and from the
    // last key's time onwards the last key's do.
    if (after == keys.begin() || after == keys.end()) {
        const std::vector<float>& held = after == keys.begin() ? keys.front() : keys.back();
        for (size_t i = 0; i < count; ++i) out[i] = value(held, i);
        return out;
    }
    const std::vector<float>& a = *(after - 1);
    const std::vector<float>& b = *after;
    const bool stepped = track.property == AnimatedProperty::active;
    const float span = b[0] - a[0];
    // An active track keeps the earlier key's value until the next key's time. Others blend in a
    // straight line: from 10 at 0 seconds to 20 at 2 seconds, a time of 0.5 gives f = 0.25 and the
    // value 12.5.
    const float f = stepped || span <= 0 ? 0.0f : (time - a[0]) / span;
    for (size_t i = 0; i < count; ++i) out[i] = value(a, i) + (value(b, i) - value(a, i)) * f;
    return out;
}

std::vector<std::string> CheckClip(const AnimationClip& clip) {
    std::vector<std::string> faults;
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // reported too.
    if (!(clip.length > 0) || !std::isfinite(clip.length))
        faults.push_back(Format("length {0} is not a positive number of seconds", clip.length));
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
        const AnimationTrack& track = clip.tracks[t];
        if (track.property == AnimatedProperty::field && (track.component.empty() || track.field.empty()))
            faults.push_back(Format("track {0}: a field track names its component and field", t));
        // For a field track this comes from its first key, so the later keys are measured against
        // that one.
        const size_t expected = size_t(track.ValueCount()) + 1;
        float last = -INFINITY;
        for (size_t k = 0; k < track.keys.size(); ++k) {
            const auto& key = track.keys[k];
            if (key.size() != expected) {
                faults.push_back(Format("track {0}: key {1} has {2} values, expected {3}", t, k,
                                        key.empty() ? 0 : key.size() - 1, expected - 1));
                continue;
            }
            // Tested before the order, since a NaN time would pass the comparison below. Equal
            // times are allowed, and last moves on only with a good key: for times 0, 2, 1, 1.5
            // both 1 and 1.5 are reported against 2.
            if (!std::all_of(key.begin(), key.end(), [](float v) { return std::isfinite(v); }))
                faults.push_back(Format("track {0}: key {1} is not a number", t, k));
            else if (key[0] < last)
                faults.push_back(Format("track {0}: key {1} comes before the key ahead of it", t, k));
            else
                last = key[0];
        }
    }
    for (size_t e = 0; e < clip.events.size(); ++e)
        if (clip.events[e].operation.empty())
            faults.push_back(Format("event {0}: names no operation", e));
    return faults;
}

}  // namespace sc
