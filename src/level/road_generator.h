#pragma once
// Lays the next road patch as the car arrives: entering the trigger creates a copy of the patch
// (from the template the patch is made of) 10 m to the side of it, leaving it removes the patch
// 1.5 s later. The patch is hidden rather
// than destroyed, so a respawn can put the road back as it was (the copies go).

#include <vector>

#include "core/base_component.h"
#include "platform/engine/template.h"

namespace sc {

class RoadGenerator final : public BaseComponent {
public:
    Ref<GameObject> patch_perfab;  ///< the patch copied and then removed
    TemplateRef patch_template;    ///< what the patch is made of: the copies are built from it

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void destroy_patch();

    static void Describe(Fields<RoadGenerator>& f);

private:
    void HandlePlayerRespawned();
    std::vector<Ref<GameObject>> copies_;
};

}  // namespace sc
