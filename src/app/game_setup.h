#pragma once
// Everything a run of the game needs before its first frame: folders, log file, random stream,
// the engine with its physics, the registered component types and the scene build list.

#include <memory>

#include <nlohmann/json.hpp>

#include "app/command_line.h"

namespace sc {

class Engine;

class GameSetup {
public:
    explicit GameSetup(const CommandLine& options);
    ~GameSetup();
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    Engine& engine() { return *engine_; }
    /// Loads the scene the command line names (by build name or index; the first by default);
    /// false, logged, when there is none such.
    bool LoadStartScene();
    /// True once the game asked to quit.
    bool quitRequested() const;
    /// What the run did so far: frames, simulated seconds, seed, scene, and the state hash of
    /// every rigid body.
    nlohmann::ordered_json Summary() const;

private:
    CommandLine options_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace sc
