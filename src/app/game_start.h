#pragma once
// The first scene of a run. Starting past the initialisation scene (a level, the menu) first
// creates the long-lived objects the earlier scenes would have made (HUB and the managers), so
// that the run behaves as it does after the menus.

#include "app/command_line.h"

namespace sc {

class GameSetup;

/// Build index of the first scene that expects the long-lived objects to exist already.
constexpr int kMainMenuScene = 2;

/// Loads the scene the command line asks for (--level: the gameplay scene, after making that
/// level the saved level to load). False, logged, when the scene or level does not exist.
bool StartGame(GameSetup& setup, const CommandLine& options);

}  // namespace sc
