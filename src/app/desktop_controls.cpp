/*
 * Feeds each input event to the control map, then at once queues the resulting control changes on
 * the run's driver.
 */
#include "app/desktop_controls.h"

#include "app/run_driver.h"

namespace sc {

void DesktopControls::OnKey(Key key, bool down) {
    if (!authoring_.OnKey(key, down)) map_.SetKey(key, down);
    Flush();
}

void DesktopControls::OnGamepadButton(int pad, GamepadButton button, bool down) {
    map_.SetGamepadButton(pad, button, down);
    Flush();
}

void DesktopControls::OnGamepadAxis(int pad, GamepadAxis axis, float value) {
    map_.SetGamepadAxis(pad, axis, value);
    Flush();
}

void DesktopControls::OnGamepadRemoved(int pad) {
    map_.RemoveGamepad(pad);
    Flush();
}

void DesktopControls::OnFocusLost() {
    // The flush passes these releases on to the driver, which would otherwise go on holding the
    // controls.
    map_.ReleaseAll();
    Flush();
}

void DesktopControls::Flush() {
    for (const ControlMap::Change& change : map_.TakeChanges())
        driver_.Queue(change.control, change.held);
}

}  // namespace sc
