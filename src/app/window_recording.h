#pragma once
// A run driven by hand in the window, recorded: the game steps by the fixed frame of headless
// runs (so that the playback makes the very same steps), paced to the real clock; a paused
// frame makes no step and is left out of the run's length, but the pause itself (and the advert
// it shows first) is not recorded, so the log warns of one. The replay is written when the
// level ends, or when the window closes first.

#include <string>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/run_recording.h"

namespace sc {

class Engine;

class WindowRecording {
public:
    /// Creates the driver that follows the player; before the first scene starts.
    WindowRecording(Engine& engine, const CommandLine& options);

    /// Seconds of unscaled time the next frame advances.
    double frameSeconds() const { return options_.frameDt; }
    /// Called before each frame: counts it into the run's length unless the game is paused.
    void BeforeFrame();
    /// Called after each frame: writes the replay once the level has ended.
    void AfterFrame();
    /// Writes the replay if the level did not end; false when it cannot be written.
    bool Finish();
    /// The run's level result and car, for the window's summary.
    void AddTo(nlohmann::ordered_json& summary) const { AddRunResult(summary, watchers_); }

private:
    bool Write();

    Engine& engine_;
    CommandLine options_;
    RunWatchers watchers_;
    double seconds_ = 0;
    bool written_ = false;
    bool failed_ = false;
    bool warned_ = false;
};

}  // namespace sc
