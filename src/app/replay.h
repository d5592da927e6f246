#pragma once
// A recorded run: the level, car and seed it was played with, its frame step and length, and
// every press and release of the five driving controls (and every respawn) with the number of
// the fixed step it came in. Played back with the same game, it reproduces the run exactly.
//
//   {"stuntcar_replay":1,"game_version":"0.1.0","seed":0,"level":"Desert:1","car":0,
//    "frame_dt":0.016666666666666666,"seconds":20,"steps":1000,
//    "events":[{"step":0,"control":"Gas","pressed":true},{"step":420,"respawn":true}]}

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/input/driving_control.h"

namespace sc {

/// A change of the controls at the start of a fixed step.
struct ReplayEvent {
    int64_t step = 0;   ///< fixed steps run before it, counted from the run's start
    DrivingControl control = DrivingControl::None;  ///< None: a respawn
    bool pressed = false;  ///< pressed, or released; true for a respawn

    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

struct Replay {
    static constexpr int kFormat = 1;  ///< the form this game writes and reads

    std::string gameVersion;  ///< the version of the game that recorded it
    uint32_t seed = 0;
    LevelChoice level;
    int car = 0;               ///< garage car index
    double frameDt = 1.0 / 60.0;  ///< seconds of simulated time per frame
    double seconds = 0;        ///< simulated unscaled time the run lasted
    int64_t steps = 0;         ///< fixed steps the run made
    std::vector<ReplayEvent> events;  ///< in the order they happened

    friend bool operator==(const Replay&, const Replay&) = default;

    std::string ToJson() const;
    /// The replay a text holds, made by game version `gameVersion`; nothing when the text is
    /// damaged, truncated, of another form or version, or names no car, with `problem` set to
    /// one line saying why.
    static std::optional<Replay> FromJson(const std::string& text, const std::string& gameVersion,
                                          std::string& problem);
    /// As FromJson, for a file; a file that cannot be read is a problem too.
    static std::optional<Replay> Load(const std::filesystem::path& file,
                                      const std::string& gameVersion, std::string& problem);
    /// Writes the file atomically; false, logged, on failure.
    bool Save(const std::filesystem::path& file) const;
};

/// Number of cars in the garage; car indexes run from 0 below it.
constexpr int kCarCount = 4;

}  // namespace sc
