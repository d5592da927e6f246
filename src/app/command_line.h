#pragma once
// The one command line of stuntcar, for the desktop game and the headless runner alike.

#include <optional>
#include <string>
#include <vector>

namespace sc {

struct CommandLine {
    bool headless = false;          ///< no window, no audio device, fixed frame step
    double frameDt = 1.0 / 60.0;    ///< seconds of real time per headless frame
    uint32_t seed = 0;              ///< seed of the game's random stream
    std::string dataDir;            ///< player data folder; empty: the platform default
    std::string assetsDir;          ///< game data folder; empty: the shipped assets
    std::string scene;              ///< scene to start, by build name or index; empty: the first
    std::optional<double> maxSeconds;  ///< stop after this much simulated unscaled time
    std::string summary;            ///< where to write the run's JSON summary; "-" is stdout
    std::string screenshot;         ///< where to write a PNG of the run's last frame
    int width = 1280;               ///< window (or offscreen frame) pixels
    int height = 720;
    std::optional<int> quality;     ///< quality level 0..2 to start at; unset: the game's own
    bool fullscreen = false;        ///< start the window fullscreen
};

/// Parses argv. On --help, or on a bad flag, prints what it must and returns the process exit
/// code to use in `exitCode`; the caller then stops.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode);

}  // namespace sc
