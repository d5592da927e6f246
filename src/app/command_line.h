#pragma once
// The one command line of stuntcar, for the desktop game and the headless runner alike.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "save/gameplay_environment.h"

namespace sc {

/// A level to play, as --level ENV:N names it.
struct LevelChoice {
    GameplayEnvironment environment = GameplayEnvironment::Desert;
    int number = 1;  ///< 1-based level number

    friend bool operator==(const LevelChoice&, const LevelChoice&) = default;
};

/// An operation of a scene component called at a moment of the run, as --press names it.
struct ScriptedPress {
    std::string component;  ///< registered component type, "GameManager"
    std::string operation;  ///< registered operation, "pause_game"
    double seconds = 0;     ///< simulated unscaled time of the call
    std::optional<std::string> argument;  ///< the value to call it with, as written ("true")
};

/// "Desert:3" as a level choice; nothing for anything else (environments Desert, Beach, City).
std::optional<LevelChoice> ParseLevelChoice(const std::string& text);
/// "GameManager.pause_game@5" or "Inputs.gas_input=true@4.5" as a press; nothing for anything
/// else.
std::optional<ScriptedPress> ParseScriptedPress(const std::string& text);

struct CommandLine {
    bool headless = false;          ///< no window, no audio device, fixed frame step
    double frameDt = 1.0 / 60.0;    ///< seconds of real time per headless frame
    uint32_t seed = 0;              ///< seed of the game's random stream
    std::string dataDir;            ///< player data folder; empty: the platform default
    std::string assetsDir;          ///< game data folder; empty: the shipped assets
    std::string scene;              ///< scene to start, by build name or index; empty: the saved level
    std::optional<double> maxSeconds;  ///< stop after this much simulated unscaled time
    std::string summary;            ///< where to write the run's JSON summary; "-" is stdout
    std::optional<LevelChoice> level;    ///< level to play; starts the gameplay scene
    std::vector<ScriptedPress> presses;  ///< operations to call, in the order given
    std::optional<int> car;         ///< garage car index to drive; empty: the saved choice
    bool autopilot = false;         ///< the autopilot drives the car
    std::string record;             ///< where to write the run's replay; empty: none
    std::string replay;             ///< replay to play back; empty: none
    std::string screenshot;         ///< where to write a PNG of the run's last frame
    std::string levelPicture;       ///< where to write the menus' picture of the level played
    std::string environmentPicture; ///< where to write the menus' picture of its environment
    int width = 1280;               ///< window (or offscreen frame) pixels
    int height = 720;
    std::optional<int> quality;     ///< quality level 0..2 to start at; unset: the game's own
    bool fullscreen = false;        ///< start the window fullscreen
    std::string audioOut;           ///< WAV file of everything the run plays; empty: none
    std::optional<int> mediaVolume;  ///< the phone's media volume in percent; unset: full
    std::string ads = "house";      ///< ad network: "house", "none" or "flaky"
    std::optional<std::string> deviceTier;  ///< "Low", "Mid" or "High"; unset: from memory
    std::optional<int> deviceMemoryMb;      ///< memory the device reports; unset: the machine's
    bool offline = false;           ///< the device reports no network
    std::optional<std::string> date;  ///< local date the game sees, "YYYY-MM-DD"; unset: today
    bool validateLevels = false;    ///< check every level and print its faults instead of playing
};

/// "WIDTHxHEIGHT" in pixels, each 1 to 16384, or nothing.
std::optional<std::pair<int, int>> ParseFrameSize(const std::string& text);

/// Parses argv. On --help, or on a bad flag, prints what it must and returns the process exit
/// code to use in `exitCode`; the caller then stops.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode);

}  // namespace sc
