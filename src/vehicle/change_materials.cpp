#include "vehicle/change_materials.h"

#include "platform/engine/log.h"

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
    _normal_mats = mats;
    Log::Info("Material count for : {0} is {1} while normal material counts is {2}", name(),
              mats.size(), _normal_mats.size());
}

void ChangeMaterials::change_texture_cars_blast(bool isnormal) {
    for (std::size_t i = 0; i < mats.size() && !mats[i].empty(); ++i)
        mats[i] = isnormal ? (i < _normal_mats.size() ? _normal_mats[i] : mats[i]) : burnt_mat;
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
