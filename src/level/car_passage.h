#pragma once
// Tells one passage of the car through a trigger from the several entries its colliders make:
// the first entry of a Player-tagged collider opens a passage, the exit of the last one closes
// it. Objects that create copies on every passage create them once per passage this way.

#include "level/player_tags.h"

namespace sc {

class CarPassage {
public:
    /// True when this entry begins a passage.
    bool Enter(const Collider& other) { return OwnTagIsPlayer(other) && inside_++ == 0; }
    void Exit(const Collider& other) {
        if (OwnTagIsPlayer(other) && inside_ > 0) --inside_;
    }

private:
    int inside_ = 0;  // Player-tagged colliders inside the trigger
};

}  // namespace sc
