#pragma once
// An axis-aligned box in world space.

#include <glm/vec3.hpp>

namespace sc {

/// Axis-aligned bounding box, by centre and full size, in metres.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 size{0};

    glm::vec3 extents() const { return size * 0.5f; }
    glm::vec3 min() const { return center - extents(); }
    glm::vec3 max() const { return center + extents(); }
    bool Contains(glm::vec3 point) const {
        const glm::vec3 lo = min(), hi = max();
        return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x &&
               point.y <= hi.y && point.z <= hi.z;
    }
};

}  // namespace sc
