#pragma once
// The developer's keys for recording camera views in the desktop game: with Tab held,
//   Q       records the current view at the car into the level's camera-coordinates file
//   E       gives the camera a random view
//   Return  freezes the car where it is, or releases it
// Players never meet them by accident: Tab does nothing else while driving.

#include <set>

#include "platform/input/key.h"

namespace sc {

class CameraAuthoringKeys {
public:
    /// A key went down or up; true when it was one of the developer's chords (the key then
    /// means nothing else).
    bool OnKey(Key key, bool down);

private:
    bool tabDown_ = false;
    std::set<Key> chordKeysDown_;  // pressed with Tab; their release is the chord's too
};

}  // namespace sc
