#include "platform/physics/box_casts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sc {
namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();

// First t in [0, 1] at which from + t * d enters the box lo..hi (the start lies outside it).
float EnterBox(const btVector3& from, const btVector3& d, const btVector3& lo, const btVector3& hi) {
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return kNever;
            continue;
        }
        float a = (lo[i] - from[i]) / d[i], b = (hi[i] - from[i]) / d[i];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return kNever;
    }
    return enter;
}

// First t in [0, 1] at which from + t * d comes within r of the point c.
float EnterSphere(const btVector3& from, const btVector3& d, const btVector3& c, float r) {
    const btVector3 m = from - c;
    const float a = d.dot(d), b = m.dot(d), k = m.dot(m) - r * r;
    const float disc = b * b - a * k;
    if (a <= 0 || disc < 0) return kNever;
    const float t = (-b - std::sqrt(disc)) / a;
    return t >= 0 && t <= 1 ? t : kNever;
}

// First t in [0, 1] at which from + t * d comes within r of the segment along `axis` through
// `c`, between -length and +length from it (the round side of a capsule; its ends are spheres).
float EnterCylinder(const btVector3& from, const btVector3& d, const btVector3& c, int axis,
                    float length, float r) {
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    const float mi = from[i] - c[i], mj = from[j] - c[j];
    const float a = d[i] * d[i] + d[j] * d[j], b = mi * d[i] + mj * d[j];
    const float k = mi * mi + mj * mj - r * r;
    const float disc = b * b - a * k;
    if (a <= 0 || disc < 0) return kNever;
    const float t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return kNever;
    const float along = from[axis] + t * d[axis] - c[axis];
    return std::abs(along) <= length ? t : kNever;
}

btVector3 Clamped(const btVector3& p, const btVector3& half) {
    return btVector3(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                     std::clamp(p.z(), -half.z(), half.z()));
}

}  // namespace

std::optional<BoxCastHit> CastAgainstBox(const btVector3& from, const btVector3& to, float radius,
                                         const btVector3& half, float rounding) {
    // The sphere's centre against the core box grown by r: a box with rounded edges and corners.
    const float r = radius + rounding;
    btVector3 core = half.absolute() - btVector3(rounding, rounding, rounding);
    core.setMax(btVector3(0, 0, 0));
    if ((from - Clamped(from, core)).length2() <= r * r) return std::nullopt;  // starts touching
    const btVector3 d = to - from;
    const btVector3 grown = core + btVector3(r, r, r);
    float t = EnterBox(from, d, -grown, grown);
    if (t == kNever) return std::nullopt;
    const btVector3 entry = from + d * t;
    int outside = 0;  // axes along which the entry lies beyond the core's faces
    for (int i = 0; i < 3; ++i) outside += std::abs(entry[i]) > core[i] ? 1 : 0;
    if (outside > 1 && r > 0) {
        // Past an edge or a corner of the grown box: the first of the rounded parts it meets.
        t = kNever;
        for (int axis = 0; axis < 3; ++axis)
            for (int s = 0; s < 4; ++s) {
                btVector3 c(0, 0, 0);
                c[(axis + 1) % 3] = (s & 1 ? 1 : -1) * core[(axis + 1) % 3];
                c[(axis + 2) % 3] = (s & 2 ? 1 : -1) * core[(axis + 2) % 3];
                t = std::min(t, EnterCylinder(from, d, c, axis, core[axis], r));
            }
        for (int corner = 0; corner < 8; ++corner) {
            const btVector3 c((corner & 1 ? 1 : -1) * core.x(), (corner & 2 ? 1 : -1) * core.y(),
                              (corner & 4 ? 1 : -1) * core.z());
            t = std::min(t, EnterSphere(from, d, c, r));
        }
        if (t == kNever) return std::nullopt;
    }
    BoxCastHit hit;
    hit.fraction = t;
    const btVector3 centre = from + d * t;
    const btVector3 nearest = Clamped(centre, core);
    btVector3 out = centre - nearest;
    if (out.length2() < 1e-12f) {  // a ray on a sharp box: the face it came through
        int face = 0;
        for (int i = 1; i < 3; ++i)
            if (std::abs(centre[i]) - core[i] > std::abs(centre[face]) - core[face]) face = i;
        out.setZero();
        out[face] = centre[face] >= 0 ? 1 : -1;
    }
    hit.normal = out.normalized();
    hit.point = centre - hit.normal * radius;
    return hit;
}

}  // namespace sc
