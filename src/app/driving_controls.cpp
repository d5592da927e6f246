/*
 * Filters repeated presses and releases so that Inputs hears only changes: Set reaches the object
 * through Target, which drops the held flags once the level's Inputs has been replaced.
 */
#include "app/driving_controls.h"

namespace sc {

Inputs* DrivingControls::Target() {
    Inputs* current = Inputs::Instance.get();
    // The flags describe one Inputs object, so after a swap a late release finds its flag already
    // false and is not passed on.
    if (!current || current != inputs_.get()) {
        Forget();
        inputs_ = current;
    }
    return current;
}

bool DrivingControls::Set(DrivingControl control, bool held) {
    Inputs* inputs = Target();
    const auto index = static_cast<size_t>(control);
    // None and Pause are turned away before their slots are written, so those slots stay false.
    if (!inputs || control == DrivingControl::None || control == DrivingControl::Pause ||
        held_[index] == held)
        return false;
    held_[index] = held;
    switch (control) {
        case DrivingControl::Gas: inputs->gas_input(held); break;
        case DrivingControl::Reverse: inputs->reverse_input(held); break;
        case DrivingControl::Brake: inputs->brake_input(held); break;
        case DrivingControl::FrontLean: inputs->front_flip(held); break;
        case DrivingControl::BackLean: inputs->back_flip(held); break;
        case DrivingControl::None:
        case DrivingControl::Pause: break;  // not a car control
    }
    return true;
}

void DrivingControls::Forget() { held_.fill(false); }

bool DrivingControls::Held(DrivingControl control) const {
    return held_[static_cast<size_t>(control)];
}

}  // namespace sc
