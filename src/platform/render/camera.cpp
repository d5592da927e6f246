/*
 * Keeps the list of enabled cameras and does their view, projection and screen-point arithmetic. A
 * camera enters the list in OnEnable and leaves it in OnDisable, and main() searches it in that
 * order. The projection and ScreenToWorldPoint share verticalFieldOfView() and the current aspect,
 * so a picked point matches what is drawn.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/input/screen.h"

namespace sc {
namespace {

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

float Aspect() { return float(Screen::width()) / float(Screen::height()); }

}  // namespace

Camera* Camera::main() {
    for (Camera* camera : Registry())
        if (camera->CompareTag("MainCamera")) return camera;
    return Registry().empty() ? nullptr : Registry().front();
}

void Camera::OnEnable() { Registry().push_back(this); }

void Camera::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Vec2 Camera::clipRange() const {
    const float n = std::isfinite(nearClipPlane) ? std::max(nearClipPlane, 0.01f) : 0.3f;
    // Far always ends up beyond near: with near 0.3, a far of 0 becomes 0.3 × 1.001 + 0.01 =
    // 0.3103.
    const float f = std::isfinite(farClipPlane) ? std::max(farClipPlane, n * 1.001f + 0.01f) : 1000;
    return Vec2(n, f);
}

Mat4 Camera::viewMatrix() const {
    // The game's frame has +x right with +z forward; OpenGL's camera looks down -z with +x
    // right, so the forward axis is mirrored.
    const Mat4 pose = TRS(transform().position(), transform().rotation(), Vec3(1));
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

float Camera::VerticalFieldOfView(float fieldOfView, float aspect) {
    const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60;
    if (!std::isfinite(aspect) || aspect <= 0 || aspect >= kLandscapeAspect) return fov;
    // Half the width seen one metre ahead on a 16:9 screen; dividing it by the real aspect gives
    // the new half height. For 60 degrees in a square window that is 0.577 × 1.778 = 1.026, or
    // about 91.5 degrees.
    const float halfWidth = std::tan(fov * Mathf::Deg2Rad * 0.5f) * kLandscapeAspect;
    return std::clamp(2 * std::atan(halfWidth / aspect) * Mathf::Rad2Deg, 1.0f, 179.0f);
}

float Camera::verticalFieldOfView() const { return VerticalFieldOfView(fieldOfView, Aspect()); }

Mat4 Camera::projectionMatrix() const {
    const Vec2 clip = clipRange();
    return glm::perspective(verticalFieldOfView() * Mathf::Deg2Rad, Aspect(), clip.x, clip.y);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1);
    const float depth = glm::dot(world - transform().position(), transform().forward());
    // w is 0 for a point in the camera's own plane, which would divide by zero. Behind the camera
    // w is negative and x and y come out mirrored, so callers need the sign of the depth.
    const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const Vec2 ndc = Vec2(clip) / w;
    return Vec3((ndc.x * 0.5f + 0.5f) * Screen::width(), (0.5f - ndc.y * 0.5f) * Screen::height(),
                depth);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 ndc(screen.x / Screen::width() * 2 - 1, 1 - screen.y / Screen::height() * 2);
    const float halfHeight = std::tan(verticalFieldOfView() * Mathf::Deg2Rad * 0.5f);
    // A point one metre ahead; scaling it by the depth measures along forward, not along the
    // slanted ray.
    const Vec3 local(ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, 1);
    return transform().position() + transform().rotation() * (local * screen.z);
}

}  // namespace sc
