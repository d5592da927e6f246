#pragma once
// The garage's backdrop in 3D: the cars, built from the very templates the gameplay drives, on a
// turntable that turns slowly under the stage's own camera and sun. The models keep only what
// draws them: physics, controls and effects come off before any of them wakes, so a shown car
// never falls, drives or listens to the game's events. While the stage is shown it lights the
// scene its own way and hides the flat menu backdrop, and gives both back when hidden.

#include "core/base_component.h"
#include "platform/engine/math.h"

namespace sc {

class GarageStage final : public BaseComponent {
public:
    Ref<Transform> turntable;      ///< holds the car models; turns about the world's up
    float degreesPerSecond = 14;   ///< real time: a paused clock does not stop it
    Ref<GameObject> menuBackdrop;  ///< the flat backdrop of the other screens
    Ref<Transform> stageCamera;
    /// Where the camera stands on a screen taller than wide, so that the car shows above the
    /// panel that goes below it there.
    Vec3 tallCameraPosition{0, 3.5f, -11};
    Quat tallCameraRotation{1, 0, 0, 0};
    Color ambientSkyColor{0.55f, 0.58f, 0.66f, 1};
    Color ambientEquatorColor{0.36f, 0.36f, 0.4f, 1};
    Color ambientGroundColor{0.16f, 0.15f, 0.16f, 1};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(Fields<GarageStage>& f);

private:
    struct SceneLook {
        bool fog = false;
        Color sky, equator, ground;
    };
    SceneLook saved_;
    Vec3 wideCameraPosition_{0};
    Quat wideCameraRotation_{1, 0, 0, 0};
};

}  // namespace sc
