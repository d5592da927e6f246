#pragma once
// A trigger volume along the track that, the first time the car drives into it, creates its
// three coins in one of four patterns at a point ahead of it. Before its first frame it adds its
// coins to the level's total, so the total counts every coin before any is spawned.

#include <vector>

#include "core/base_component.h"
#include "platform/engine/template.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"

namespace sc {

class CoinsSpawner final : public BaseComponent {
public:
    int coinsShape = 1;                  ///< pattern 0..3 (row, arch, rise, column)
    std::vector<TemplateRef> coinsModel; ///< the three coin templates, A, B and C
    Ref<Transform> spawnCoinsAt;         ///< where the pattern is anchored
    Ref<BoxCollider> bxc;                ///< its own trigger volume, switched off when it fires
    float height = 0;                    ///< metres the two far coins of pattern 2 are raised

    /// World positions of coins A, B and C of a pattern anchored at `anchor`; nothing for a
    /// pattern outside 0..3, whose coins stay where their templates put them.
    static std::vector<Vec3> PatternPositions(int shape, Vec3 anchor, float height);

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    /// Creates the three coins under the spawner and places them by the pattern.
    void spawnCoins(Vec3 spawnAt);

    static void Describe(Fields<CoinsSpawner>& f);

private:
    bool spent_ = false;  // several car colliders can enter in one step: fire for the first
};

}  // namespace sc
