#pragma once
// What the desktop player loop feeds with the keyboard's and game controllers' presses and
// releases (SDL's events, named by platform/input): the driving controls go to the run's
// driver, applied at the start of the next fixed step, and Tab chords to the camera views
// tool. Main thread only.

#include "app/camera_authoring_keys.h"
#include "platform/input/control_map.h"

namespace sc {

class RunDriver;

class DesktopControls {
public:
    explicit DesktopControls(RunDriver& driver) : driver_(driver) {}

    void OnKey(Key key, bool down);
    void OnGamepadButton(int pad, GamepadButton button, bool down);
    void OnGamepadAxis(int pad, GamepadAxis axis, float value);
    void OnGamepadRemoved(int pad);
    /// The window lost focus: everything held is released.
    void OnFocusLost();
    /// "Horizontal" or "Vertical", -1..1.
    float GetAxisRaw(std::string_view axis) const { return map_.GetAxisRaw(axis); }

private:
    void Flush();

    RunDriver& driver_;
    ControlMap map_;
    CameraAuthoringKeys authoring_;
};

}  // namespace sc
