#pragma once
// Starts the game from its command line and runs it until it ends.

#include "app/command_line.h"

namespace sc {

/// Runs the game as the command line asks; returns the process exit code.
int RunGame(const CommandLine& options);

}  // namespace sc
