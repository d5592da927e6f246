#pragma once
// Everything a run of the game needs before its first frame: folders, log file, random stream,
// the engine with its physics, the registered component types, the game's event assets and the
// scene build list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "platform/engine/scene_manager.h"

namespace sc {

class Engine;

class GameSetup {
public:
    /// `inWindow`: the run plays in a window, so it may use the sound device.
    explicit GameSetup(const CommandLine& options, bool inWindow = false);
    ~GameSetup();
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    Engine& engine() { return *engine_; }
    /// The build index of a scene named by its build name or by its index, if there is one.
    std::optional<int> SceneIndex(const std::string& scene) const;
    /// True once the game asked to quit.
    bool quitRequested() const;
    /// One frame of `seconds` of unscaled time: the engine's, then the sound's.
    void Frame(double seconds);
    /// What the run did so far: frames, simulated seconds, seed, scene, the state hash of every
    /// rigid body, and every sound started.
    nlohmann::ordered_json Summary() const;

private:
    CommandLine options_;
    std::unique_ptr<Engine> engine_;
    std::vector<SceneEntry> buildList_;
};

}  // namespace sc
