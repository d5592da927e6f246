#pragma once
// A rectangle on the screen in pixels, from the top-left corner, y down.

#include <algorithm>

#include "platform/engine/math.h"

namespace sc {

struct UiRect {
    float x = 0, y = 0;           ///< top-left corner, pixels
    float width = 0, height = 0;  ///< pixels, never negative

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    Vec2 center() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }
    /// Inside or on the top or left edge.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    /// The part of this rectangle inside `other`; zero-sized when they do not meet.
    UiRect Intersect(const UiRect& other) const {
        const float left = std::max(x, other.x), top = std::max(y, other.y);
        const float r = std::min(right(), other.right()), b = std::min(bottom(), other.bottom());
        return UiRect{left, top, std::max(0.0f, r - left), std::max(0.0f, b - top)};
    }
};

}  // namespace sc
