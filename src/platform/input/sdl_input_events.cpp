/*
 * Translates SDL events into calls on Input and owns the opened controllers. Handle sorts events
 * by type, maps SDL's codes to the game's own enums and scales positions and axis values. Codes
 * without a counterpart become Unknown, Count or -1, which Input's setters ignore. Controllers are
 * stored by SDL instance id, the same id Input uses, so button and axis events need no lookup
 * here. StartControllers brings up SDL's controller subsystem, and the destructor closes what is
 * still open before shutting it down.
 */
#include "platform/input/sdl_input_events.h"

#include <SDL.h>

#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/input/sdl_library.h"

namespace sc {
namespace {

// Scancodes name a key's place on the keyboard, not its letter. W, A, S and D therefore keep their
// shape on other layouts: on a French AZERTY keyboard, the key printed Z reads as W.
Key KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_Q: return Key::Q;
        case SDL_SCANCODE_E: return Key::E;
        case SDL_SCANCODE_SPACE: return Key::Space;
        // Both Enter keys read as the same key, so nothing downstream can tell them apart.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_F11: return Key::F11;
        case SDL_SCANCODE_F3: return Key::F3;
        // Android's back button arrives under this scancode too.
        case SDL_SCANCODE_AC_BACK: return Key::Back;
        case SDL_SCANCODE_B: return Key::B;
        case SDL_SCANCODE_C: return Key::C;
        case SDL_SCANCODE_F: return Key::F;
        case SDL_SCANCODE_G: return Key::G;
        case SDL_SCANCODE_H: return Key::H;
        case SDL_SCANCODE_I: return Key::I;
        case SDL_SCANCODE_J: return Key::J;
        case SDL_SCANCODE_K: return Key::K;
        case SDL_SCANCODE_L: return Key::L;
        case SDL_SCANCODE_M: return Key::M;
        case SDL_SCANCODE_N: return Key::N;
        case SDL_SCANCODE_O: return Key::O;
        case SDL_SCANCODE_P: return Key::P;
        case SDL_SCANCODE_R: return Key::R;
        case SDL_SCANCODE_T: return Key::T;
        case SDL_SCANCODE_U: return Key::U;
        case SDL_SCANCODE_V: return Key::V;
        case SDL_SCANCODE_X: return Key::X;
        case SDL_SCANCODE_Y: return Key::Y;
        case SDL_SCANCODE_Z: return Key::Z;
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_1: return Key::Num1;
        case SDL_SCANCODE_2: return Key::Num2;
        case SDL_SCANCODE_3: return Key::Num3;
        case SDL_SCANCODE_4: return Key::Num4;
        case SDL_SCANCODE_5: return Key::Num5;
        case SDL_SCANCODE_6: return Key::Num6;
        case SDL_SCANCODE_7: return Key::Num7;
        case SDL_SCANCODE_8: return Key::Num8;
        case SDL_SCANCODE_9: return Key::Num9;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
        // Input::SetKey drops Unknown, so keys missing from this list have no effect.
        default: return Key::Unknown;
    }
}

// SDL names buttons by their place on an Xbox pad, so A is the lower face button whatever is
// printed on it.
GamepadButton ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        // Buttons without a game counterpart, such as the guide button or the stick clicks, become
        // Count. Input has no slot for Count and ignores it.
        default: return GamepadButton::Count;
    }
}

GamepadAxis AxisOf(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        // Count is one past the last axis slot, and Input::SetGamepadAxis returns before indexing
        // with it.
        default: return GamepadAxis::Count;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while Input wants left 0, right 1, middle 2.
// The codes therefore need a real mapping and not just a subtraction. Extra side buttons give -1,
// which SetMouseButton rejects.
int MouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// Without SDL the pointer is null, and the object still constructs but leaves the hint unset.
SdlInputEvents::SdlInputEvents() : sdl_(SdlLibrary::Opened()) {
    // Touches arrive as fingers; SDL's mouse copies of them would press every button twice.
    if (sdl_) sdl_->SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

SdlInputEvents::~SdlInputEvents() {
    // The flag is set only once sdl_ is known to be there, so passing this check also makes the
    // calls below valid on a null-free pointer.
    if (!controllersStarted_) return;
    // Controllers are closed first, because their handles belong to the subsystem that is shut
    // down next.
    for (const auto& [id, controller] : controllers_) sdl_->GameControllerClose(controller);
    sdl_->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputEvents::StartControllers() {
    if (!sdl_ || controllersStarted_) return;
    // Set before the attempt, so a failed start is logged once and not tried again on later calls.
    controllersStarted_ = true;
    if (sdl_->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning("Input: no game controllers ({0})", sdl_->GetError());
}

// Returns true for the event types it deals with, even when the event itself is ignored, such as a
// key repeat. False leaves the event to the caller.
bool SdlInputEvents::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system's auto-repeat sends more downs for a key that is held. Only the first
            // down and the final up are passed on.
            if (!event.key.repeat)
                Input::SetKey(KeyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
            return true;
        case SDL_TEXTINPUT: Input::AddText(event.text.text); return true;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes up from touches carry this id. The finger events already
            // cover them.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            Input::SetMousePosition(Vec2(event.motion.x, event.motion.y) * pointScale_);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            // The position goes first because SetMouseButton starts or ends the mouse's touch at
            // the stored point. In the other order, a click would land where the mouse was last
            // reported.
            Input::SetMousePosition(Vec2(event.button.x, event.button.y) * pointScale_);
            Input::SetMouseButton(MouseButtonOf(event.button.button),
                                  event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        // The precise value keeps fractions of a notch from smooth wheels and touchpads.
        case SDL_MOUSEWHEEL: Input::AddScroll(event.wheel.preciseY); return true;
        // Finger positions come as fractions of the window, so they are scaled by the screen size
        // and not by pointScale_: x 0.5 on a width of 1280 gives 640. The mask keeps the low 31
        // bits of the id, which always fit a non-negative int.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Finger ids are 64-bit; ours are ints, and a clash only merges two fingers.
            Input::SetTouch(
                static_cast<int>(event.tfinger.fingerId & 0x7fffffff),
                Vec2(event.tfinger.x * Screen::width(), event.tfinger.y * Screen::height()),
                event.type != SDL_FINGERUP);
            return true;
        // For an added device, which is a device index. For a removed one, and for button and axis
        // events, it is the instance id.
        case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Input::SetGamepadButton(event.cbutton.which, ButtonOf(event.cbutton.button),
                                    event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        // SDL's axes run from -32768 to 32767, so full right gives 1 and full left slightly less
        // than -1, which SetGamepadAxis clamps. A trigger runs from 0 to 32767 and gives 0 to 1.
        case SDL_CONTROLLERAXISMOTION:
            Input::SetGamepadAxis(event.caxis.which, AxisOf(event.caxis.axis),
                                  event.caxis.value / 32767.0f);
            return true;
        default: return false;
    }
}

void SdlInputEvents::OpenController(int deviceIndex) {
    SDL_GameController* controller = sdl_->GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Input: cannot open controller {0} ({1})", deviceIndex, sdl_->GetError());
        return;
    }
    // The device index can change as controllers come and go. The instance id stays with this
    // connection, so it serves as the key.
    const int id = sdl_->JoystickInstanceID(sdl_->GameControllerGetJoystick(controller));
    if (controllers_.count(id)) {  // SDL reports controllers present at start twice
        // SDL counts how often a controller is opened. This close gives back only the second
        // opening, and the stored handle stays valid.
        sdl_->GameControllerClose(controller);
        return;
    }
    controllers_[id] = controller;
    Input::AddGamepad(id);
    // SDL may have no name for a controller and then returns null.
    const char* name = sdl_->GameControllerName(controller);
    Log::Info("Input: controller connected: {0}", name ? name : "unnamed");
}

void SdlInputEvents::CloseController(int instanceId) {
    auto it = controllers_.find(instanceId);
    // A controller that could not be opened was never stored, so its removal ends here.
    if (it == controllers_.end()) return;
    sdl_->GameControllerClose(it->second);
    controllers_.erase(it);
    // Removing the pad from Input drops its buttons and axes with it, so a control it was holding
    // is let go.
    Input::RemoveGamepad(instanceId);
    Log::Info("Input: controller disconnected");
}

}  // namespace sc
