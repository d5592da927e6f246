#pragma once
// The five driving controls as a player holds them, handed to the level's Inputs: each press or
// release calls its Inputs operation once, when the control's held state changes. A new level's
// Inputs, and a respawn (which clears Inputs), start with every control released, so a control
// held through them counts again only when pressed anew.

#include <array>

#include "platform/engine/object.h"
#include "platform/input/driving_control.h"
#include "vehicle/inputs.h"

namespace sc {

class DrivingControls {
public:
    /// Presses (true) or releases a control; true when that changed what is held and the
    /// level's Inputs was told. Without an Inputs nothing is held.
    bool Set(DrivingControl control, bool held);
    /// Everything released without telling Inputs, which cleared itself.
    void Forget();
    bool Held(DrivingControl control) const;
    /// The level's Inputs, if there is one; a new one forgets what was held.
    Inputs* Target();

private:
    std::array<bool, 7> held_{};
    Ref<Inputs> inputs_;
};

}  // namespace sc
