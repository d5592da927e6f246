#pragma once
// The game in a window: SDL events to Input and the UI, the OpenGL renderer as the frame's
// drawing, the frame rate paced to Application::targetFrameRate.

#include "app/command_line.h"

namespace sc {

class FrameRate;
class GameWindow;

/// Plays until the window is closed, the game quits or --max-seconds of real time pass, then
/// writes --screenshot and --summary (with the first frame's time and the frame rate); returns
/// the process exit code.
int PlayInWindow(const CommandLine& options, GameWindow& window);

/// Draws the current scene once in a hidden offscreen window of the command line's size and
/// writes it to --screenshot, noting the frame in `rate`; false, logged, when it cannot.
bool WriteOffscreenScreenshot(const CommandLine& options, FrameRate& rate);

}  // namespace sc
