/*
 * Swaps road patches around a trigger and undoes it on respawn. Entering adds a copy to copies_,
 * leaving schedules the hiding of the original, and a respawn shows the original and destroys the
 * listed copies.
 */
#include "level/road_generator.h"

#include "level/player_tags.h"
#include "level/respawn_restore.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace sc {

void RoadGenerator::OnEnable() { ListenForRespawn(*this, &RoadGenerator::HandlePlayerRespawned, true); }
void RoadGenerator::OnDisable() { ListenForRespawn(*this, &RoadGenerator::HandlePlayerRespawned, false); }

void RoadGenerator::OnTriggerEnter(Collider& other) {
    if (!OwnTagIsPlayer(other)) return;
    GameObject* patch = patch_perfab.get();
    // Once the patch is hidden, entering again only logs this warning.
    if (!patch || !patch->activeSelf() || !patch_template) {
        Log::Warning("RoadGenerator {0}: no road patch to copy", name());
        return;
    }
    // A patch at local (0, 0, 50) gets its copy at (10, 0, 50), unrotated.
    const Vec3 local = patch->transform().localPosition();
    if (GameObject* copy = Instantiate(patch_template, local + Vec3(10, 0, 0), Quat(1, 0, 0, 0)))
        copies_.emplace_back(*copy);
}

void RoadGenerator::OnTriggerExit(Collider& other) {
    if (OwnTagIsPlayer(other)) Invoke("destroy_patch", 1.5f);
}

void RoadGenerator::destroy_patch() {
    // Repeated exits may have queued several calls; the first one drops the rest.
    CancelInvoke();
    if (GameObject* patch = patch_perfab.get()) patch->SetActive(false);
}

void RoadGenerator::HandlePlayerRespawned() {
    // A hide still pending from before the respawn would take the restored patch away again.
    CancelInvoke();
    if (GameObject* patch = patch_perfab.get()) patch->SetActive(true);
    for (const Ref<GameObject>& copy : copies_)
        if (GameObject* object = copy.get()) Destroy(*object);
    copies_.clear();
}

void RoadGenerator::Describe(Fields<RoadGenerator>& f) {
    f.add("patch_perfab", &RoadGenerator::patch_perfab)
        .add("patch_template", &RoadGenerator::patch_template);
    f.op("destroy_patch", &RoadGenerator::destroy_patch);
}

}  // namespace sc
