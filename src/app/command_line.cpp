#include "app/command_line.h"

#include <cstdio>

#include <CLI/CLI.hpp>

namespace sc {

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
    CommandLine options;
    CLI::App app{"StuntCar: drive a stunt car along an obstacle track.", "stuntcar"};
    app.set_version_flag("--version", std::string(STUNTCAR_VERSION));

    app.add_flag("--headless", options.headless,
                 "Run without a window or audio device, as fast as the CPU allows, with a fixed "
                 "frame step (tests, benchmarks and CI use this)");
    app.add_option("--frame-dt", options.frameDt,
                   "Seconds of real time per headless frame (default 1/60)")
        ->check(CLI::Range(0.0001, 1.0));
    app.add_option("--seed", options.seed, "Seed of the game's random stream (default 0)");
    app.add_option("--data-dir", options.dataDir,
                   "Player data folder: save file, preferences, logs (default "
                   "$XDG_DATA_HOME/stuntcar or ~/.local/share/stuntcar)");
    app.add_option("--assets", options.assetsDir, "Game data folder (default: the shipped assets)");
    app.add_option("--scene", options.scene, "Scene to start, by build name or index (default 0)");
    app.add_option("--max-seconds", options.maxSeconds,
                   "Stop after this many seconds of simulated unscaled time, so that a paused "
                   "game still ends")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--summary", options.summary,
                   "Write a JSON summary of the run to FILE, or to standard output with -")
        ->type_name("FILE|-");

    app.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the last frame to FILE; with --headless the frame is drawn "
                   "offscreen, so no display is needed")
        ->type_name("FILE");
    std::string size;
    app.add_option("--size", size, "Window or offscreen frame size in pixels (default 1280x720)")
        ->type_name("WIDTHxHEIGHT")
        ->check([](const std::string& text) -> std::string {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') ||
                w < 1 || h < 1 || w > 16384 || h > 16384)
                return "expected WIDTHxHEIGHT, each 1 to 16384, such as 1280x720";
            return {};
        });
    app.add_option("--quality", options.quality,
                   "Quality level to start at: 0 (low: no shadow, fewer particles, fewer pixels), "
                   "1 or 2 (high)")
        ->check(CLI::Range(0, 2));
    app.add_flag("--fullscreen", options.fullscreen, "Start the window fullscreen (F11 or Alt+Enter switch)");

    try {
        app.parse(argc, argv);
        if (!size.empty()) std::sscanf(size.c_str(), "%d%*c%d", &options.width, &options.height);
    } catch (const CLI::ParseError& error) {
        exitCode = app.exit(error);
        return std::nullopt;
    }
    exitCode = 0;
    return options;
}

}  // namespace sc
