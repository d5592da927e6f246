#include "platform/physics/box_casts.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {

constexpr float kTouching = 0.001f;  // metres: Bullet's sweeps stop this close to a surface
constexpr int kMostSteps = 64;       // and give up after this many advances
constexpr float kClosing = 1.1920929e-7f;  // closing speeds below this never arrive

btVector3 Clamped(const btVector3& p, const btVector3& half) {
    btVector3 q = p;
    q.setMax(-half);
    q.setMin(half);
    return q;
}

}  // namespace

std::optional<BoxCastHit> RayCastBox(const btVector3& from, const btVector3& to,
                                     const btVector3& half) {
    const btVector3 d = to - from;
    float enter = 0, leave = 1;
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(from[i]) > half[i]) return std::nullopt;
            continue;
        }
        float a = (-half[i] - from[i]) / d[i], b = (half[i] - from[i]) / d[i];
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            face = i;
        }
        leave = std::min(leave, b);
        if (enter > leave) return std::nullopt;
    }
    if (face < 0) return std::nullopt;  // starts inside
    BoxCastHit hit;
    hit.fraction = enter;
    hit.point = from + d * enter;
    hit.normal.setZero();
    hit.normal[face] = d[face] < 0 ? 1 : -1;
    return hit;
}

std::optional<BoxCastHit> SphereCastBox(const btVector3& from, const btVector3& to, float radius,
                                        const btVector3& half, float rounding) {
    // The sphere's centre against the core box grown by r: a box with rounded edges.
    const float r = radius + rounding;
    btVector3 core = half.absolute() - btVector3(rounding, rounding, rounding);
    core.setMax(btVector3(0, 0, 0));
    const btVector3 d = to - from;
    BoxCastHit hit;
    float travelled = 0;
    for (int step = 0;; ++step) {
        const btVector3 centre = from + d * travelled;
        const btVector3 nearest = Clamped(centre, core);
        const btVector3 out = centre - nearest;
        const float length = out.length();
        if (length <= 0) return std::nullopt;  // its centre is in the box
        hit.normal = out / length;
        hit.point = nearest + hit.normal * rounding;
        const float gap = length - r;
        const float closing = -d.dot(hit.normal);
        if (closing <= kClosing) return std::nullopt;  // moving away, or along the surface
        if (gap <= kTouching) break;
        if (step == kMostSteps) return std::nullopt;
        travelled += gap / closing;
        if (travelled > 1) return std::nullopt;
    }
    if (travelled <= 0) return std::nullopt;  // touching where it starts
    hit.fraction = travelled;
    return hit;
}

}  // namespace sc
