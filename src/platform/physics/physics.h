#pragma once
// The game's questions to the physics world: casts, overlaps, gravity and layer collisions.

#include <limits>
#include <vector>

#include "platform/engine/layers.h"
#include "platform/physics/raycast_hit.h"

namespace sc {

class Collider;

/// Scene queries and world settings. Queries see every change made to colliders and
/// transforms so far, and ignore triggers unless asked (or queriesHitTriggers is set).
/// Main thread only.
class Physics {
public:
    /// Every layer but "Ignore Raycast": what casts hit by default.
    static constexpr int kDefaultRaycastLayers = ~(1 << Layers::kIgnoreRaycast);
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Farthest any query reaches, metres; longer distances are cut to it.
    static constexpr float kMaxQueryDistance = 10000;

    /// m/s^2; (0, -9.81, 0) by default.
    static Vec3 gravity();
    static void SetGravity(Vec3 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Makes colliders on layers a and b pass through each other (or collide again).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Pushes transform changes to the physics world now (queries do this themselves).
    static void SyncTransforms();

    /// Nearest collider along the ray from `origin` in `direction` (need not be unit length),
    /// within `maxDistance` metres, on a layer in `layerMask`.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first, one hit each.
    static std::vector<RaycastHit> RaycastAll(
        Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a sphere of `radius` metres from `origin`; hit.distance is how far its centre
    /// travelled, hit.point where it touched. Colliders it overlaps at the start are missed.
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders overlapping the sphere, in no particular order. The pointers are valid until
    /// the end of the frame.
    static std::vector<Collider*> OverlapSphere(
        Vec3 position, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace sc
