/*
 * Runs the game with the parsed options, or exits with the parser's code.
 */
#include "app/command_line.h"
#include "app/game_runner.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = sc::ParseCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;
    return sc::RunGame(*options);
}
