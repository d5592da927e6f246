#pragma once
// Handles of the audio middleware's long-running sounds and buses, as the sound manager keeps
// them until the middleware itself is wired in: a handle is valid once it names an event or bus.

#include <string>

namespace sc {

/// A created event instance: its event path and whether it is playing.
struct SoundEventInstance {
    std::string path;      ///< "event:/Music/Gamplay_Music"; empty: no instance
    bool playing = false;  ///< started and not stopped
    bool paused = false;   ///< held where it is; resumed by setPaused(false)

    void setPaused(bool pause) { paused = pause && isValid(); }

    bool isValid() const { return !path.empty(); }
};

/// A bus looked up by path.
struct SoundBus {
    std::string path;  ///< "bus:/SFX"; empty: not looked up
    bool muted = false;

    bool isValid() const { return !path.empty(); }
};

}  // namespace sc
