#pragma once
// The view the scene is drawn from: the object's position and rotation (looking along its
// forward, +z), a vertical field of view and near and far clipping distances. The field of view
// is the vertical one of a landscape 16:9 screen; a narrower window (portrait) keeps that
// screen's horizontal view and shows more above and below instead of less to the sides. The screen
// conversions use screen points (pixels from the top-left corner, y down) with a depth in
// metres along the camera's forward.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class Camera final : public Component {
public:
    float fieldOfView = 60;                         ///< vertical on a 16:9 screen, degrees
    float nearClipPlane = 0.3f;                     ///< metres
    float farClipPlane = 1000;                      ///< metres
    Color backgroundColor{0.45f, 0.66f, 0.86f, 1};  ///< the sky behind everything

    /// The camera the scene is drawn with: the first enabled one tagged "MainCamera", else the
    /// first enabled one; null when there is none.
    static Camera* main();

    /// World to camera, with the camera looking along -z as OpenGL wants (x stays right).
    Mat4 viewMatrix() const;
    /// Camera to clip space for the current screen's shape.
    Mat4 projectionMatrix() const;
    /// A world point as a screen point (x, y pixels) and its depth (z, metres in front).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// A screen point (x, y pixels) at a depth (z, metres in front) as a world point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<Camera>& f) {
        f.add("fieldOfView", &Camera::fieldOfView).add("nearClipPlane", &Camera::nearClipPlane);
        f.add("farClipPlane", &Camera::farClipPlane)
            .add("backgroundColor", &Camera::backgroundColor);
    }

    /// Clipping distances made safe to project with: 0 < near < far.
    Vec2 clipRange() const;
    /// The vertical field of view drawn on the current screen, degrees.
    float verticalFieldOfView() const;

    /// Width over height of the screen the field of view is given for.
    static constexpr float kLandscapeAspect = 16.0f / 9.0f;
    /// The vertical field of view, degrees, that shows on a screen of `aspect` (width over
    /// height) what `fieldOfView` shows on a 16:9 one: the same vertical view when wider, the
    /// same horizontal view when narrower. Bad values give 60.
    static float VerticalFieldOfView(float fieldOfView, float aspect);
};

}  // namespace sc
