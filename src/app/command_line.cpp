/*
 * Declares the flags with CLI11, parses argv into a CommandLine and reports the exit code. Flags
 * with a plain value are written straight into the options, while level, size and presses are
 * collected as text. The same parse functions serve those three twice: as checks while CLI11
 * parses, then to produce the values once parsing has succeeded. Rules between flags are mostly
 * declared on the options themselves, and the one that CLI11 cannot declare is tested afterwards.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <tuple>

#include <CLI/CLI.hpp>

namespace sc {
namespace {

// The whole of text as a number of type T, or nothing.
template <class T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: from_chars reports empty text and overflow through the error, but it
    // accepts "12x" as 12 and merely stops at the x.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A CLI11 check that text parses with parse.
template <class Parse>
CLI::Validator Parses(Parse parse, std::string expected) {
    // CLI11 reads an empty string from a validator as acceptance and other text as the error
    // message. The parsed value is dropped here, which is why the caller parses the text again
    // later.
    return CLI::Validator(
        [parse, expected](std::string& text) {
            if (parse(text)) return std::string();
            return "expected " + expected + ", not \"" + text + "\"";
        },
        "", "");
}

}  // namespace

std::optional<LevelChoice> ParseLevelChoice(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto environment = ParseEnum<GameplayEnvironment>(text.substr(0, colon));
    // Everything after the first colon must be the number, so "Desert:3" gives 3 and "Desert:3:4"
    // is refused.
    const auto number = WholeNumber<int>(std::string_view(text).substr(colon + 1));
    // None is a value of the enum that ParseEnum may return, but it is no environment to play, so
    // it is refused by hand.
    if (!environment || *environment == GameplayEnvironment::None || !number || *number < 1)
        return std::nullopt;
    return LevelChoice{*environment, *number};
}

std::optional<ScriptedPress> ParseScriptedPress(const std::string& text) {
    const size_t dot = text.find('.');
    // The first dot and the last @ are the separators, so the seconds may have a decimal point and
    // the value may contain a dot or an @.
    const size_t at = text.rfind('@');
    if (dot == std::string::npos || at == std::string::npos || dot == 0 || at < dot + 2)
        return std::nullopt;
    const auto seconds = WholeNumber<double>(std::string_view(text).substr(at + 1));
    // from_chars also reads "inf" and "nan" as doubles, and neither is a moment of the run.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0) return std::nullopt;
    std::string operation = text.substr(dot + 1, at - dot - 1);
    std::optional<std::string> argument;
    // The split is at the first equals sign, so the value may contain more of them. "op=" gives an
    // empty argument, which differs from "op" with no argument at all.
    if (const size_t equals = operation.find('='); equals != std::string::npos) {
        argument = operation.substr(equals + 1);
        operation.erase(equals);
        if (operation.empty()) return std::nullopt;
    }
    return ScriptedPress{text.substr(0, dot), std::move(operation), *seconds, std::move(argument)};
}

std::optional<std::pair<int, int>> ParseFrameSize(const std::string& text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    const auto width = WholeNumber<int>(std::string_view(text).substr(0, x));
    const auto height = WholeNumber<int>(std::string_view(text).substr(x + 1));
    // The number parser accepts zero and negative sizes, so the range is tested here, with both
    // ends, 1 and 16384, allowed.
    if (!width || !height || *width < 1 || *height < 1 || *width > 16384 || *height > 16384)
        return std::nullopt;
    return std::pair{*width, *height};
}

// CLI11 keeps references to the variables bound below, so they must live until the parse is done;
// a flag that is not given leaves its default in place.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
    CommandLine options;
    CLI::App app{"StuntCar: drive a stunt car along an obstacle track.", "stuntcar"};
    app.set_version_flag("--version", std::string(STUNTCAR_VERSION));

    app.add_flag("--headless", options.headless,
                 "Run without a window or audio device, as fast as the CPU allows, with a fixed "
                 "frame step (tests, benchmarks and CI use this)");
    // Pointers are kept for the options that later ones exclude or need, so these have to be
    // declared before the options that refer to them.
    CLI::Option* frameDtOption =
        app.add_option("--frame-dt", options.frameDt,
                       "Seconds of real time per headless frame (default 1/60)")
            ->check(CLI::Range(0.0001, 1.0));
    CLI::Option* seedOption =
        app.add_option("--seed", options.seed, "Seed of the game's random stream (default 0)");
    app.add_option("--data-dir", options.dataDir,
                   "Player data folder: save file, preferences, logs (default "
                   "$XDG_DATA_HOME/stuntcar or ~/.local/share/stuntcar)");
    app.add_option("--assets", options.assetsDir, "Game data folder (default: the shipped assets)");
    CLI::Option* scene = app.add_option("--scene", options.scene,
                                        "Scene to start, by build name or index (default: the gameplay scene with the "
                                        "saved level)");
    // Zero is accepted; the window's loop tests the clock before each frame and then plays none.
    CLI::Option* maxSecondsOption =
        app.add_option("--max-seconds", options.maxSeconds,
                       "Stop after this many seconds of simulated unscaled time, so that a "
                       "paused game still ends")
            ->check(CLI::NonNegativeNumber);
    app.add_option("--summary", options.summary,
                   "Write a JSON summary of the run to FILE, or to standard output with -")
        ->type_name("FILE|-");
    std::string level;
    CLI::Option* levelOption =
        app.add_option("--level", level,
                       "Play level N of environment ENV (Desert, Beach or City; N from 1): "
                       "makes it the saved level to load and starts the gameplay scene")
            ->type_name("ENV:N")
            ->check(Parses(ParseLevelChoice, "ENV:N such as Desert:3"))
            ->excludes(scene);
    std::vector<std::string> presses;
    CLI::Option* pressOption =
        app.add_option("--press", presses,
                       "Call the operation OP of the first active COMPONENT of the scene after "
                       "SECONDS of simulated time, with VALUE when it takes one, e.g. "
                       "GameManager.pause_game@5 or Inputs.gas_input=true@4.5 (repeatable)")
            ->type_name("COMPONENT.OP[=VALUE]@SECONDS")
            ->check(Parses(ParseScriptedPress,
                           "COMPONENT.OP[=VALUE]@SECONDS such as GameManager.pause_game@5"));
    // The optional separates car 0 from no choice. The need goes one way: --level works without
    // --car.
    CLI::Option* car =
        app.add_option("--car", options.car,
                       "Drive car INDEX of the garage (0 red rocket car, 1 green rocket car, "
                       "2 monster truck, 3 school bus)")
            ->type_name("INDEX")
            ->check(CLI::Range(0, 3))
            ->needs(levelOption);
    CLI::Option* autopilot =
        app.add_flag("--autopilot", options.autopilot,
                     "Let the autopilot drive: gas on, leaning to land level, respawning when "
                     "offered");
    app.add_option("--record", options.record,
                   "Write the run's control presses and releases to FILE as a replay, "
                   "with what the run produced (result, coins, state hash); the run ends with "
                   "its level. With --replay IN: IN's events again, with what they produce "
                   "now (a re-stamp)")
        ->type_name("FILE")
        ->excludes(pressOption);
    // The replay itself supplies these settings, so giving one of them as well is an error rather
    // than being silently ignored. --record is left out of the list because the two together make
    // a re-stamp.
    app.add_option("--replay", options.replay,
                   "Play back the replay FILE: its level, car, seed, frame step and length "
                   "are the run's")
        ->type_name("FILE")
        ->excludes(levelOption)
        ->excludes(car)
        ->excludes(autopilot)
        ->excludes(pressOption)
        ->excludes(scene)
        ->excludes(seedOption)
        ->excludes(frameDtOption)
        ->excludes(maxSecondsOption);
    app.add_option("--audio-out", options.audioOut,
                   "Write everything the run plays to FILE as a WAV, on the game's clock (also "
                   "headless); the sound device stays unused")
        ->type_name("FILE");
    app.add_option("--media-volume", options.mediaVolume,
                   "The phone's media volume in PERCENT (default 100); below 20 effects are "
                   "silent")
        ->type_name("PERCENT")
        ->check(CLI::Range(0, 100));
    app.add_flag("--validate-levels", options.validateLevels,
                 "Build every level of every environment with every template it references, "
                 "print each fault as FILE: PATH: message and exit 1 when there is one "
                 "(--summary adds what each level holds)")
        ->excludes(levelOption)
        ->excludes(scene);
    app.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the last frame to FILE; with --headless the frame is drawn "
                   "offscreen, so no display is needed")
        ->type_name("FILE");
    app.add_option("--level-picture", options.levelPicture,
                   "Write the level selection's picture of the --level to FILE (PNG, the --size "
                   "given): the level at its start seen from high beside the course, no UI")
        ->type_name("FILE")
        ->needs(levelOption);
    app.add_option("--environment-picture", options.environmentPicture,
                   "Write the environment selection's picture of the --level's environment to "
                   "FILE (PNG): as --level-picture, wider and from higher up")
        ->type_name("FILE")
        ->needs(levelOption);
    std::string size;
    app.add_option("--size", size, "Window or offscreen frame size in pixels (default 1280x720)")
        ->type_name("WIDTHxHEIGHT")
        ->check(Parses(ParseFrameSize, "WIDTHxHEIGHT, each 1 to 16384, such as 1280x720"));
    app.add_option("--quality", options.quality,
                   "Quality level to start at: 0 (low: no shadow, a quarter of the particles), "
                   "1 (a coarser shadow, half the particles) or 2 (high)")
        ->check(CLI::Range(0, 2));
    app.add_flag("--fullscreen", options.fullscreen,
                 "Start the window fullscreen (F11 or Alt+Enter switch it at any time)");

    // The match is exact, including case: "House" is refused.
    app.add_option("--ads", options.ads,
                   "Ad network: house (the game's own promotions), none (no fill) or flaky "
                   "(slow, half the loads fail, shows fail sometimes)")
        ->check(CLI::IsMember({"house", "none", "flaky"}));
    app.add_option("--device-tier", options.deviceTier,
                   "Device tier to run as: Low (no adverts, no analytics, all unlocked at a first "
                   "start), Mid or High (default: from the memory size)")
        ->check(CLI::IsMember({"Low", "Mid", "High"}));
    app.add_option("--device-memory-mb", options.deviceMemoryMb,
                   "Memory size the device reports, in megabytes; the tier follows from it "
                   "(2000 or less Low, up to 4000 Mid, more High; negative: not reported)");
    app.add_flag("--offline", options.offline, "The device reports no network reachability");
    app.add_option("--date", options.date,
                   "Local date the game sees, YYYY-MM-DD (the daily reward's calendar)");

    try {
        // Help and version requests also arrive as a ParseError, so both leave through the catch
        // with the exit code CLI11 gives them.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        exitCode = app.exit(error);
        return std::nullopt;
    }
    // Either flag satisfies --record, and needs() can only demand all of its options, so this
    // choice is tested after the parse. The error still goes through app.exit, to be printed and
    // coded like CLI11's own.
    if (!options.record.empty() && level.empty() && options.replay.empty()) {
        exitCode = app.exit(CLI::RequiresError("--record", "--level or --replay"));
        return std::nullopt;
    }
    if (!level.empty()) options.level = ParseLevelChoice(level);
    // The dereferences here and below rely on the checks attached to --size and --press; without
    // them, malformed text would leave an empty optional to be read.
    if (!size.empty()) std::tie(options.width, options.height) = *ParseFrameSize(size);
    for (const std::string& press : presses) options.presses.push_back(*ParseScriptedPress(press));
    exitCode = 0;
    return options;
}

}  // namespace sc
