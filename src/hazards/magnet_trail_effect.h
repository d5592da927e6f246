#pragma once
// Keeps a magnet's trail effect pointed at the car.

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class MagnetTrailEffect final : public Component {
public:
    /// Every frame while the game manager has a car: turns this object to look at it.
    void Update() override;

    static void Describe(Fields<MagnetTrailEffect>&) {}
};

}  // namespace sc
