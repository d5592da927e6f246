#pragma once
// The game's window and its OpenGL 3.3 core context, on SDL2. Resizable; F11 or Alt+Enter
// switches fullscreen. A hidden window on SDL's offscreen driver renders where there is no
// display (headless screenshots, CI). Main thread only, but for its OpenGL context, which
// another thread may hold for a while (ReleaseContext here, MakeContextCurrent there).

#include <memory>
#include <string>

#include "platform/engine/math.h"

struct SDL_Window;

namespace sc {

class SdlInputEvents;
struct SdlLibrary;

struct WindowOptions {
    std::string title = "StuntCar";
    int width = 1280;        ///< pixels
    int height = 720;        ///< pixels
    bool offscreen = false;  ///< SDL's offscreen driver, no display needed
    bool fullscreen = false;
    bool vsync = true;
};

class GameWindow {
public:
    /// Why a window could not be opened here, or empty when one can be: no display for a
    /// windowed game (neither DISPLAY nor WAYLAND_DISPLAY set, nor SDL_VIDEODRIVER chosen).
    static std::string MissingDisplay();
    /// Opens the window and makes its context current; null with one line in `problem` (no
    /// display, or no OpenGL 3.3 with what was found instead).
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& problem);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Handles the window's events and feeds the rest to `input`; false once it was closed.
    /// Keeps Screen at the drawable size, read on every call.
    bool PumpEvents(SdlInputEvents& input);
    /// Shows the frame drawn (without a display: finishes drawing it).
    void Present();
    void ToggleFullscreen();
    /// Leaves fullscreen and gives the window that size in screen coordinates; Screen follows
    /// at the next PumpEvents.
    void Resize(int width, int height);
    /// Pixels of the drawing surface.
    glm::ivec2 drawableSize() const;
    /// Makes the window's context current on the calling thread, which must not hold another.
    void MakeContextCurrent();
    /// Leaves the calling thread without a current context, so that another can take it.
    void ReleaseContext();
    /// "OpenGL 4.5 (Core Profile) Mesa 22.3.6 on llvmpipe ...", for the log.
    const std::string& description() const { return description_; }

private:
    explicit GameWindow(const SdlLibrary& sdl) : sdl_(&sdl) {}
    void UpdateScreenSize(SdlInputEvents* input);

    const SdlLibrary* sdl_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool windowless_ = false;  // SDL's offscreen driver: no display to show frames on
    std::string description_;
};

}  // namespace sc
