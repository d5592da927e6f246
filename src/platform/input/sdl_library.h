#pragma once
// SDL2, opened the first time the game needs a window, not when the program starts: a headless
// run never maps it, nor the display, sound and bus libraries it pulls in. The calls are SDL's
// own, reached through this table. Main thread only.

#include <string>

#include <SDL.h>

namespace sc {

// Every SDL function the game calls.
#define SC_SDL_FUNCTIONS(X)                                                                     \
    X(CreateWindow) X(DestroyWindow) X(GetCurrentVideoDriver) X(GetError) X(GetWindowFlags)     \
    X(GetWindowSize) X(InitSubSystem) X(PollEvent) X(QuitSubSystem) X(SetHint)                  \
    X(SetWindowFullscreen) X(SetWindowSize) X(GL_CreateContext) X(GL_DeleteContext)             \
    X(GL_GetDrawableSize) X(GL_MakeCurrent)                                                    \
    X(GL_ResetAttributes) X(GL_SetAttribute) X(GL_SetSwapInterval) X(GL_SwapWindow)             \
    X(GameControllerClose) X(GameControllerGetJoystick) X(GameControllerName)                   \
    X(GameControllerOpen) X(JoystickInstanceID)                                                \
    X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice) X(QueueAudio)                   \
    X(GetQueuedAudioSize) X(GetCurrentAudioDriver)

struct SdlLibrary {
#define SC_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    SC_SDL_FUNCTIONS(SC_SDL_POINTER)
#undef SC_SDL_POINTER

    /// The library with every function found, opened on the first call; null, with the reason
    /// in `problem`, when it is not installed or lacks a function.
    static const SdlLibrary* Open(std::string& problem);
    /// The library when an Open has succeeded, else null.
    static const SdlLibrary* Opened();
};

}  // namespace sc
