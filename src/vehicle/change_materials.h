#pragma once
// Switches the car body between its normal and its burnt look, by the materials of the body's
// renderer.

#include <vector>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/asset_ref.h"
#include "platform/render/material.h"

namespace sc {

class ChangeMaterials final : public BaseComponent {
public:
    static inline Ref<ChangeMaterials> Instance;

    std::vector<AssetRef<Material>> mats;  ///< working materials; an empty slot ends the switch
    std::vector<AssetRef<Material>> _normal_mats;  ///< the renderer's materials at start
    AssetRef<Material> burnt_mat;
    OnUserHitObstacle* OnUserHitObstacleEvent = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// false: the burnt look; true: the normal look.
    void change_texture_cars_blast(bool isnormal);

    static void Describe(Fields<ChangeMaterials>& f);

private:
    void HandleObstacle(PropType prop);
};

}  // namespace sc
