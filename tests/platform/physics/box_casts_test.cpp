// The box casts against Bullet's general ones, which they stand in for.

#include "platform/physics/box_casts.h"

#include <algorithm>
#include <random>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

namespace sc::test {
namespace {

// How far a sphere at p (box frame) is from touching the box with rounded edges; below 0 inside.
float Gap(const btVector3& p, const btVector3& half, float rounding, float radius) {
    // The rounded box is a smaller core box grown by the rounding, so the distance to its surface
    // is the distance to the core less the rounding.
    btVector3 core = half - btVector3(rounding, rounding, rounding);
    btVector3 nearest = p;
    // Clamping p to the core gives the core's nearest point; inside the core that is p itself, and
    // the distance is 0.
    nearest.setMax(-core);
    nearest.setMin(core);
    const float outside = (p - nearest).length();
    const btVector3 depth = core - p.absolute();
    // Inside the core, the closest face sets the depth. Outside it, one of the three values is
    // negative and the result is not used.
    const float inside = std::min({depth.x(), depth.y(), depth.z()});
    // For a 0.4 m sphere at y = 2.5 over a slab 0.5 m in half height with 0.04 rounding, the
    // core's top is at 0.46 and the gap is 2.04 - 0.04 - 0.4 = 1.6.
    return (outside > 0 ? outside : -inside) - rounding - radius;
}

TEST(BoxCasts, FacesEdgesCornersAndStartsInside) {
    const btVector3 half(6, 0.5f, 70);  // a road slab, edges rounded by a 0.04 m margin
    const struct {
        const char* what;
        btVector3 from, to;
        float radius;  // 0: a ray
        bool hit;
        float fraction;
        // Zero where the row gives no fraction or normal to compare: the misses and the corner
        // hit.
        btVector3 normal;
    } cases[] = {
        {"a wheel onto the road", {0, 2.5f, 0}, {0, -1.5f, 0}, 0.4f, true, 0.4f, {0, 1, 0}},
        // The sphere meets the rounded edge: its centre stops 0.44 m from the edge's core.
        {"onto the road's edge", {6.2f, 2.5f, 0}, {6.2f, -1.5f, 0}, 0.4f, true,
         (2.5f - 0.46f - std::sqrt(0.44f * 0.44f - 0.24f * 0.24f)) / 4, {0.5455f, 0.8381f, 0}},
        {"past the corner", {6.43f, 2.5f, 70.43f}, {6.43f, -1.5f, 70.43f}, 0.4f, false, 0, {0, 0, 0}},
        {"onto the corner", {6.1f, 2.5f, 70.1f}, {6.1f, -1.5f, 70.1f}, 0.4f, true, 0, {0, 0, 0}},
        {"already touching", {0, 0.7f, 0}, {0, -1.5f, 0}, 0.4f, false, 0, {0, 0, 0}},
        {"from inside", {0, 0, 0}, {0, 3, 0}, 0.4f, false, 0, {0, 0, 0}},
        {"beside it", {7, 2.5f, 0}, {7, -1.5f, 0}, 0.4f, false, 0, {0, 0, 0}},
        {"away from it", {0, 2.5f, 0}, {0, 4, 0}, 0.4f, false, 0, {0, 0, 0}},
        {"a ray onto the top", {1, 2.5f, 3}, {1, -1.5f, 3}, 0, true, 0.5f, {0, 1, 0}},
        {"a ray from inside", {1, 0, 3}, {1, -3, 3}, 0, false, 0, {0, 0, 0}},
        {"a slanted ray onto the side", {8, 0, 0}, {4, 0.2f, 0}, 0, true, 0.5f, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // RayCastBox takes no rounding, so a ray's gap is measured to the sharp box.
        const float rounding = c.radius > 0 ? 0.04f : 0;
        const auto hit = c.radius > 0 ? SphereCastBox(c.from, c.to, c.radius, half, rounding)
                                      : RayCastBox(c.from, c.to, half);
        ASSERT_EQ(hit.has_value(), c.hit);
        if (!hit) continue;
        const btVector3 centre = c.from.lerp(c.to, hit->fraction);
        const float gap = Gap(centre, half, rounding, c.radius);
        // The stop may fall up to a millimetre short of the surface, but may not go into it by
        // more than float error.
        EXPECT_GE(gap, -1e-5f);
        EXPECT_LE(gap, 1e-3f) << "within a millimetre of touching";
        EXPECT_NEAR((hit->point - centre).length(), c.radius + gap, 1e-4f) << "on the surface";
        if (c.normal.isZero()) continue;
        // The tolerance is a millimetre of travel, turned into a fraction: over a 4 m path it is
        // 0.00025.
        EXPECT_NEAR(hit->fraction, c.fraction, 1e-3f / (c.to - c.from).length());
        EXPECT_NEAR(hit->normal.dot(c.normal), 1, 1e-3f);
    }
}

// Sphere casts stop where Bullet's sweeps stop, within a millimetre short of touching, and find
// the same boxes (bar passes that graze one within that millimetre). Rays are exact, where
// Bullet's stop up to a few centimetres short.
TEST(BoxCasts, AgreeWithBulletOnRandomBoxes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    int compared = 0, disagreed = 0;
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(i);
        const btVector3 half(0.3f + 3 * std::abs(unit(random)), 0.3f + 3 * std::abs(unit(random)),
                             0.3f + 3 * std::abs(unit(random)));
        btBoxShape box(half);
        // Bullet takes the margin out of the box's core and keeps its outer size, which is the
        // shape Gap measures with the same rounding.
        box.setMargin(0.04f);
        btCollisionObject object;
        object.setCollisionShape(&box);
        // The added 2 keeps the axis's z at 1 or more, so the axis can't have zero length, from
        // which no rotation could be made.
        const btTransform pose(btQuaternion(btVector3(unit(random), unit(random), unit(random) + 2),
                                            unit(random) * 3),
                               btVector3(unit(random), unit(random), unit(random)));
        object.setWorldTransform(pose);
        const btVector3 from = btVector3(unit(random), unit(random), unit(random)) * 8;
        const btVector3 to = btVector3(unit(random), unit(random), unit(random)) * 2;
        const bool ray = i % 3 == 0;
        const float radius = ray ? 0 : 0.1f + std::abs(unit(random));

        float fraction = 1;
        btVector3 normal(0, 0, 0);
        bool bulletHit = false;
        const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
        if (ray) {
            btCollisionWorld::ClosestRayResultCallback cast(from, to);
            btCollisionWorld::rayTestSingle(start, end, &object, &box, pose, cast);
            bulletHit = cast.hasHit();
            fraction = cast.m_closestHitFraction;
        } else {
            btSphereShape sphere(radius);
            btCollisionWorld::ClosestConvexResultCallback cast(from, to);
            btCollisionWorld::objectQuerySingle(&sphere, start, end, &object, &box, pose, cast, 0);
            // A fraction of 0 means the sphere began in contact. SphereCastBox reports that as no
            // hit, so it counts as a miss here too.
            bulletHit = cast.hasHit() && cast.m_closestHitFraction > 0;
            fraction = cast.m_closestHitFraction;
            normal = cast.m_hitNormalWorld;
        }
        // Our casts work in the box's frame. The pose only turns and moves, so lengths stay the
        // same and the fractions compare directly with Bullet's.
        const btVector3 a = pose.inverse() * from, b = pose.inverse() * to;
        const auto ours = ray ? RayCastBox(a, b, half)
                              : SphereCastBox(a, b, radius, half, box.getMargin());
        ++compared;
        if (ours.has_value() != bulletHit) {
            ++disagreed;
            // The checks below compare two hits, so a pass that only one side found is counted and
            // left out.
            continue;
        }
        if (!ours) continue;
        const float length = (b - a).length();
        if (ray) {
            EXPECT_NEAR(Gap(a.lerp(b, ours->fraction), half, 0, 0), 0, 1e-4f);
            // A millimetre before the stop the ray must still be outside, which rules out a stop
            // on the far face.
            EXPECT_GT(Gap(a.lerp(b, ours->fraction - 1e-3f / length), half, 0, 0), 0) << "the first touch";
            EXPECT_GE(ours->fraction * length, fraction * length - 1e-3f) << "Bullet stops short";
        } else {
            EXPECT_NEAR(ours->fraction * length, fraction * length, 1e-3f);
            // Our normal is in the box's frame and has to be turned into the world's before
            // comparing; 0.99 allows about 8 degrees between them.
            EXPECT_GT((pose.getBasis() * ours->normal).dot(normal.normalized()), 0.99f);
        }
    }
    // Every pass is compared, so the limit is 3000 / 200 = 15 and at most 14 may differ.
    EXPECT_LT(disagreed, compared / 200) << "only grazing passes may differ";
}

}  // namespace
}  // namespace sc::test
