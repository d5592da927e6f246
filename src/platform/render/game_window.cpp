/*
 * Opens an SDL window with an OpenGL context and passes its events on to the input. Open works in
 * steps (driver choice, SDL library, video subsystem, window, context), and each failure returns
 * null with a reason, leaving the destructor to undo the steps already taken. After that the loop
 * calls PumpEvents, which also refreshes the screen size, and Present. SDL is reached through the
 * function table in sdl_, not by direct calls.
 */
#include "platform/render/game_window.h"

#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/input/sdl_input_events.h"
#include "platform/input/sdl_library.h"

namespace sc {
namespace {

// A variable set to an empty string counts as not set.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

std::string GlString(GLenum name) {
    // glGetString gives null on an error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "unknown";
}

// SDL reads these attributes when it creates the window and the context, so this has to run before
// both. The reset clears whatever an earlier attempt asked for.
void AskForCoreContext(const SdlLibrary& sdl) {
    sdl.GL_ResetAttributes();
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    sdl.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// What OpenGL the machine offers when asked for any version, for the line that says why the
// game cannot draw.
std::string WhatWasFound(const SdlLibrary& sdl, SDL_Window* window) {
    sdl.GL_ResetAttributes();
    SDL_GLContext any = sdl.GL_CreateContext(window);
    if (!any) return std::string("no OpenGL context at all (") + sdl.GetError() + ")";
    // The strings belong to the context just created, which SDL has made current, so they are
    // copied before it is deleted.
    const std::string found = "OpenGL " + GlString(GL_VERSION) + " on " + GlString(GL_RENDERER);
    sdl.GL_DeleteContext(any);
    return found;
}

}  // namespace

std::string GameWindow::MissingDisplay() {
    if (Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER")) return {};
    return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
}

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& problem) {
    const bool chosenDriver = Set("SDL_VIDEODRIVER");
    // SDL picks its video driver when the video subsystem starts, so the variable must be set
    // before InitSubSystem. A driver the user chose is kept.
    if (options.offscreen && !chosenDriver) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!options.offscreen && !MissingDisplay().empty()) {
        problem = MissingDisplay();
        return nullptr;
    }
    const SdlLibrary* library = SdlLibrary::Open(problem);
    if (!library) {
        problem = "no window library (" + problem + ")";
        return nullptr;
    }
    const SdlLibrary& sdl = *library;
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = std::string("no display (") + sdl.GetError() + ")";
        return nullptr;
    }
    // From here on the object owns the video subsystem: any early return destroys it, which closes
    // what exists and quits the subsystem. That is why it is created only after InitSubSystem
    // succeeded.
    std::unique_ptr<GameWindow> window(new GameWindow(sdl));
    const char* driver = sdl.GetCurrentVideoDriver();
    const bool windowless =
        driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"));
    // SDL may start on a driver that shows nothing. A windowed game would then run unseen, so this
    // is an error unless the caller or the user asked for it.
    if (windowless && !options.offscreen && !chosenDriver) {
        problem = std::string("no display (SDL found only the ") + driver + " video driver)";
        return nullptr;
    }

    window->windowless_ = windowless;
    AskForCoreContext(sdl);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->window_ =
        sdl.CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window->window_) {
        problem = std::string("cannot open a window (") + sdl.GetError() + ")";
        return nullptr;
    }
    window->context_ = sdl.GL_CreateContext(window->window_);
    // epoxy reports the version as major × 10 + minor, so 33 means 3.3. It needs a current
    // context, hence the null check first.
    if (!window->context_ || epoxy_gl_version() < 33) {
        if (window->context_) sdl.GL_DeleteContext(window->context_);
        // Cleared so that the destructor does not delete the same context again.
        window->context_ = nullptr;
        problem = "OpenGL 3.3 core is needed; found " + WhatWasFound(sdl, window->window_);
        return nullptr;
    }
    // The swap interval belongs to the current context, so it can only be set once that exists.
    sdl.GL_SetSwapInterval(options.vsync ? 1 : 0);
    window->description_ = "OpenGL " + GlString(GL_VERSION) + " on " + GlString(GL_RENDERER) +
                           " (" + (driver ? driver : "?") + ")";
    // Gives Screen its size before the first pump; there is no input to scale yet.
    window->UpdateScreenSize(nullptr);
    return window;
}

// The reverse of the order of creation: the context needs its window, and both need the video
// subsystem. Members still null after a failed Open are skipped.
GameWindow::~GameWindow() {
    if (context_) sdl_->GL_DeleteContext(context_);
    if (window_) sdl_->DestroyWindow(window_);
    sdl_->QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GameWindow::drawableSize() const {
    int w = 0, h = 0;
    sdl_->GL_GetDrawableSize(window_, &w, &h);
    // At least 1 each way, so that an aspect ratio taken from Screen does not divide by zero.
    return glm::ivec2(std::max(w, 1), std::max(h, 1));
}

void GameWindow::UpdateScreenSize(SdlInputEvents* input) {
    const glm::ivec2 drawable = drawableSize();
    Screen::SetSize(drawable.x, drawable.y);
    int w = 0, h = 0;
    sdl_->GetWindowSize(window_, &w, &h);
    // SDL reports the mouse in window coordinates, while Screen counts drawable pixels. On a
    // high-density display a window 1280 wide may have 2560 pixels, giving a scale of 2.
    if (input)
        input->SetPointScale(
            Vec2(float(drawable.x) / std::max(w, 1), float(drawable.y) / std::max(h, 1)));
}

bool GameWindow::PumpEvents(SdlInputEvents& input) {
    bool open = true;
    SDL_Event event;
    while (sdl_->PollEvent(&event)) {
        switch (event.type) {
            // Quitting does not end the loop: events queued behind it are still handled and the
            // size is still refreshed before false is returned.
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::LoseFocus();
                break;
            case SDL_KEYDOWN: {
                const SDL_Scancode code = event.key.keysym.scancode;
                const bool altEnter =
                    code == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT);
                // Holding the key sends repeats, which would flip the window back and forth; they
                // go to the input instead.
                if ((code == SDL_SCANCODE_F11 || altEnter) && !event.key.repeat) {
                    ToggleFullscreen();
                    break;
                }
                input.Handle(event);
                break;
            }
            default: input.Handle(event); break;
        }
    }
    // Not every size change sends an event (leaving fullscreen may send it before the surface
    // has its new size), so the drawable size is read on every pump; it costs next to nothing.
    UpdateScreenSize(&input);
    return open;
}

void GameWindow::Resize(int width, int height) {
    // The desktop flag includes SDL's plain fullscreen bit, so this test is true in either mode.
    // The window leaves fullscreen first, as its size there is the display's.
    if (sdl_->GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)
        sdl_->SetWindowFullscreen(window_, 0);
    sdl_->SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
}

void GameWindow::MakeContextCurrent() { sdl_->GL_MakeCurrent(window_, context_); }

void GameWindow::ReleaseContext() { sdl_->GL_MakeCurrent(window_, nullptr); }

void GameWindow::Present() {
    sdl_->GL_SwapWindow(window_);
    // Without a display the swap shows nothing and waits for nothing, so the frame might never
    // be drawn at all; finishing it keeps the loop paced by the frame's real cost, as a
    // display's swap does.
    if (windowless_) glFinish();
}

void GameWindow::ToggleFullscreen() {
    const bool full = sdl_->GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (sdl_->SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning("Window: cannot switch fullscreen ({0})", sdl_->GetError());
    UpdateScreenSize(nullptr);
}

}  // namespace sc
