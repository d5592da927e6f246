/*
 * Keeps a car body's normal material and swaps it for the burnt one. Start paints the renderer and
 * records its material, which a later return to the normal look depends on. A spring hit, reported
 * by the obstacle event, or a direct call then rewrites the working array, and its first slot goes
 * to the renderer.
 */
#include "vehicle/change_materials.h"

#include "platform/engine/log.h"
#include "vehicle/applied_paint.h"
#include "vehicle/car_controller.h"
#include "platform/render/mesh_renderer.h"

namespace sc {

void ChangeMaterials::OnEnable() {
    if (OnUserHitObstacleEvent)
        OnUserHitObstacleEvent->AddListener(*this, &ChangeMaterials::HandleObstacle);
}

void ChangeMaterials::OnDisable() {
    if (OnUserHitObstacleEvent)
        OnUserHitObstacleEvent->RemoveListener(*this, &ChangeMaterials::HandleObstacle);
}

void ChangeMaterials::Start() {
    Instance = this;
    MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>();
    const CarController* car = gameObject().GetComponentInParent<CarController>();
    if (renderer && car) {
        // The paint goes into the renderer's colour, not its material, so recording the material
        // below does not capture it.
        if (const std::optional<Color> paint = AppliedPaint::Of(car->CurrentVehicleType())) {
            renderer->color = *paint;  // the garage's paint of this run
            renderer->MarkChanged();
        }
    }
    _normal_mats.clear();
    if (renderer) _normal_mats.push_back(renderer->material);
    Log::Info("Material count for : {0} is {1} while normal material counts is {2}", name(),
              renderer ? 1 : 0, _normal_mats.size());
}

void ChangeMaterials::change_texture_cars_blast(bool isnormal) {
    // The loop stops at the first empty slot. _normal_mats holds at most one material, so the
    // index check leaves slots from 1 on as they are when returning to normal.
    for (std::size_t i = 0; i < mats.size() && mats[i]; ++i) {
        if (!isnormal)
            mats[i] = burnt_mat;
        else if (i < _normal_mats.size())
            mats[i] = _normal_mats[i];
    }
    // The body's renderer has one material slot: the first of the working array.
    MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>();
    if (renderer && !mats.empty() && mats[0]) {
        renderer->material = mats[0];
        renderer->MarkChanged();
    }
}

void ChangeMaterials::HandleObstacle(PropType prop) {
    if (prop == PropType::Spring) change_texture_cars_blast(false);
}

void ChangeMaterials::Describe(Fields<ChangeMaterials>& f) {
    f.add("mats", &ChangeMaterials::mats)
        .add("burnt_mat", &ChangeMaterials::burnt_mat)
        .add("OnUserHitObstacleEvent", &ChangeMaterials::OnUserHitObstacleEvent);
}

}  // namespace sc
