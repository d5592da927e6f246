#pragma once
// Turns SDL's keyboard, mouse, touch and game-controller events into Input, and opens and
// closes controllers as they are plugged in and out. Main thread only.

#include <map>

#include "platform/engine/math.h"

union SDL_Event;
struct _SDL_GameController;

namespace sc {

struct SdlLibrary;

class SdlInputEvents {
public:
    SdlInputEvents();
    ~SdlInputEvents();
    SdlInputEvents(const SdlInputEvents&) = delete;
    SdlInputEvents& operator=(const SdlInputEvents&) = delete;

    /// Starts looking for game controllers; those plugged in already arrive as events. Called
    /// once the first frame is shown, since scanning the devices takes a while.
    void StartControllers();
    /// Feeds one event to Input; false when it is not an input event.
    bool Handle(const SDL_Event& event);
    /// Screen pixels per window unit (above 1 on high-density displays).
    void SetPointScale(Vec2 scale) { pointScale_ = scale; }

private:
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);

    const SdlLibrary* sdl_;
    bool controllersStarted_ = false;
    Vec2 pointScale_{1};
    std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
};

}  // namespace sc
