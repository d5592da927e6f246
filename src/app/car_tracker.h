#pragma once
// Watches the player's car through a run for the summary: the state of its body at the end of
// the last frame it existed in, and how far along the track (+z from the level's start point)
// it got. Lives on an object kept across scene loads.

#include <cstdint>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace sc {

class GameObject;

class CarTracker final : public Component {
public:
    void LateUpdate() override;

    /// Hash of the car body's position, rotation and velocities; nothing before a car existed.
    std::optional<uint64_t> carStateHash() const { return hash_; }
    /// Furthest the car got past the start point along the track, metres (0 without a car).
    float distance() const { return distance_; }

private:
    Ref<GameObject> car_;
    float startZ_ = 0;
    std::optional<uint64_t> hash_;
    float distance_ = 0;
};

}  // namespace sc
