#pragma once
// Switches the car body between its normal and its burnt look. Materials are named by their
// asset paths; the renderer draws the body with `mats`.

#include <string>
#include <vector>

#include "core/base_component.h"
#include "core/game_events.h"

namespace sc {

class ChangeMaterials final : public BaseComponent {
public:
    static inline Ref<ChangeMaterials> Instance;

    std::vector<std::string> mats;         ///< the body's materials; an empty slot ends the list
    std::vector<std::string> _normal_mats; ///< the materials as they were at start
    std::string burnt_mat;                 ///< the burnt material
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
