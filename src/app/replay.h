#pragma once
// A recorded run: the level, car and seed it was played with, its frame step and length, and
// every press and release of the five driving controls (and every respawn) with the number of
// the fixed step it came in. Played back with the same game, it reproduces the run exactly.
//
//   {"stuntcar_replay":1,"game_version":"0.1.0","seed":0,"level":"Desert:1","car":0,
//    "frame_dt":0.016666666666666666,"seconds":20,"steps":1000,
//    "events":[{"step":0,"control":"Gas","pressed":true},{"step":420,"respawn":true}],
//    "expect":{"result":"LevelComplete","coins":3,"total_coins":3,"car_state_hash":"1234"}}
//
// "expect", written by the recording, is what the run produced as its summary shows it; a
// replay without it (an older one, or a hand-written event list) still plays. A best run kept
// for its ghost also holds "ghost": the car's pose every "sample_seconds" from the level's
// opening to the finish, [x, y, z, qw, qx, qy, qz] each, and the finishing time.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "platform/engine/math.h"
#include "platform/input/driving_control.h"

namespace sc {

/// A change of the controls at the start of a fixed step.
struct ReplayEvent {
    int64_t step = 0;   ///< fixed steps run before it, counted from the run's start
    DrivingControl control = DrivingControl::None;  ///< None: a respawn
    bool pressed = false;  ///< pressed, or released; true for a respawn

    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

/// What a run produced, in the run summary's own terms, so that a playback can be checked.
struct ReplayExpect {
    std::optional<std::string> result;  ///< the last game state, "LevelComplete"; none: no level
    int coins = 0;                      ///< coins taken
    int totalCoins = 0;                 ///< coins the level holds
    std::optional<std::string> carStateHash;  ///< as the summary writes it; none: no car

    friend bool operator==(const ReplayExpect&, const ReplayExpect&) = default;

    /// The members of a run summary it keeps ("result", "coins", "total_coins",
    /// "car_state_hash"), with the summary's names and types.
    nlohmann::ordered_json ToJson() const;
    /// The same members of a run summary.
    static ReplayExpect FromSummary(const nlohmann::ordered_json& summary);
};

/// The path of a run's car, enough to draw it again: poses sampled at a fixed interval of game
/// time from the start of the level's opening.
struct GhostTrack {
    struct Pose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        friend bool operator==(const Pose&, const Pose&) = default;
    };

    double sampleSeconds = 0.1;  ///< game time between two poses
    double finishSeconds = 0;    ///< the finishing time: from the start of play to the finish
    std::vector<Pose> poses;

    /// The pose `seconds` after the first, between the two samples around it; the first
    /// before them, the last after. Needs a pose.
    Pose At(double seconds) const;

    friend bool operator==(const GhostTrack&, const GhostTrack&) = default;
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
    std::optional<ReplayExpect> expect;  ///< what the run produced, when it was stamped
    std::optional<GhostTrack> ghost;     ///< the car's path, in a best run kept for its ghost

    friend bool operator==(const Replay&, const Replay&) = default;

    std::string ToJson() const;
    /// The replay a text holds, made by game version `gameVersion` (any version when it is
    /// empty: a re-stamp after a version change); nothing when the text is damaged, truncated,
    /// of another form or version, or names no car, with `problem` set to one line saying why.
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
