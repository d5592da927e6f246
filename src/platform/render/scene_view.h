#pragma once
// Where the scene is seen from this frame, and how it is lit: what the drawing passes share.

#include "platform/engine/math.h"

namespace sc {

struct SceneView {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 cameraPosition{0};
    Vec3 cameraForward{0, 0, 1};
    Vec2 clipRange{0.3f, 1000};   ///< near, far: metres
    float fieldOfView = 60;       ///< vertical, degrees
    float aspect = 16.0f / 9.0f;  ///< width / height
    bool hasSun = false;
    Vec3 sunDirection{0, 1, 0};  ///< toward the sun
    Vec3 sunColor{1};            ///< colour times intensity
    bool sunShadows = false;
    Color skyColor{0.45f, 0.66f, 0.86f, 1};  ///< overhead; the horizon takes the fog colour
};

}  // namespace sc
