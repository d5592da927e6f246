#pragma once
// A camera-view volume: the follow camera's view while the car is in this stretch of the level.
// The car's collision rules read the four values when the car enters the volume (a trigger
// tagged with one of their camera-view tags), and the camera eases toward them.

#include "core/base_component.h"

namespace sc {

class DrawTriggers final : public BaseComponent {
public:
    float val_dis = 37.5f;   ///< camera distance, metres
    float val_y = -45;       ///< camera yaw, degrees; negative swings the camera to +x
    float val_x = 0;         ///< camera pitch, degrees
    float val_height = 11;   ///< camera height above the car, metres

    static void Describe(Fields<DrawTriggers>& f) {
        f.add("val_dis", &DrawTriggers::val_dis)
            .add("val_y", &DrawTriggers::val_y)
            .add("val_x", &DrawTriggers::val_x)
            .add("val_height", &DrawTriggers::val_height);
    }
};

}  // namespace sc
