#pragma once
// The developer's keys for recording camera views in the desktop game: with Tab held,
//   Q       records the current view at the car into the level's camera-coordinates file
//   E       gives the camera a random view
//   Return  freezes the car where it is, or releases it
// Tab does nothing else while driving, so players do not meet them by accident.

namespace sc {

class CameraAuthoringKeys {
public:
    /// Reads this frame's keys (after the input events) and runs the chords pressed.
    static void Poll();
};

}  // namespace sc
