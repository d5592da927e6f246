/*
 * Strips the turntable's models down to their meshes once, then swaps the scene's fog and ambient
 * colours for the stage's own while the stage is enabled and puts the old ones back on disable.
 * Each update picks the camera pose from the screen's shape and turns the table. Enable and
 * disable must pair up, because they share one saved copy of the render settings.
 */
#include "menus/garage_stage.h"

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render_settings.h"
#include "platform/input/screen.h"
#include "platform/render/mesh_renderer.h"

namespace sc {
namespace {

// Takes off every component of the object and its descendants, awake or not, that does not draw.
void KeepOnlyDrawing(GameObject& object) {
    // Collected first and destroyed afterwards, since destroying a component while walking the
    // object's own list could invalidate the loop.
    std::vector<Component*> extra;
    for (const auto& component : object.components())
        if (!dynamic_cast<MeshRenderer*>(component.get())) extra.push_back(component.get());
    for (Component* component : extra) Engine::Current().DestroyImmediate(*component);
    for (Transform* child : object.transform().children()) KeepOnlyDrawing(child->gameObject());
}

}  // namespace

void GarageStage::Awake() {
    // The pose set in the scene serves as the wide one. It has to be read here, before Update
    // starts overwriting the camera.
    if (Transform* camera = stageCamera.get()) {
        wideCameraPosition_ = camera->localPosition();
        wideCameraRotation_ = camera->localRotation();
    }
    if (Transform* table = turntable.get())
        for (Transform* model : table->children()) KeepOnlyDrawing(model->gameObject());
}

void GarageStage::OnEnable() {
    // Saved before the first overwrite; the values follow the field order of SceneLook: fog, sky,
    // equator, ground.
    saved_ = {RenderSettings::fog, RenderSettings::ambientSkyColor,
              RenderSettings::ambientEquatorColor, RenderSettings::ambientGroundColor};
    RenderSettings::fog = false;
    RenderSettings::ambientSkyColor = ambientSkyColor;
    RenderSettings::ambientEquatorColor = ambientEquatorColor;
    RenderSettings::ambientGroundColor = ambientGroundColor;
    if (GameObject* backdrop = menuBackdrop.get()) backdrop->SetActive(false);
}

void GarageStage::OnDisable() {
    RenderSettings::fog = saved_.fog;
    RenderSettings::ambientSkyColor = saved_.sky;
    RenderSettings::ambientEquatorColor = saved_.equator;
    RenderSettings::ambientGroundColor = saved_.ground;
    if (GameObject* backdrop = menuBackdrop.get()) backdrop->SetActive(true);
}

void GarageStage::Update() {
    if (Transform* camera = stageCamera.get()) {
        // Tested each frame, so a rotated or resized screen changes the pose at once. A square
        // screen counts as wide.
        const bool tall = Screen::height() > Screen::width();
        camera->SetLocalPosition(tall ? tallCameraPosition : wideCameraPosition_);
        camera->SetLocalRotation(tall ? tallCameraRotation : wideCameraRotation_);
    }
    Transform* table = turntable.get();
    if (!table) return;
    const float step = degreesPerSecond * Time::unscaledDeltaTime();
    // Multiplying from the left turns the table about its parent's up axis, even if the table
    // itself is tilted. At 14 degrees per second a full turn takes about 26 seconds.
    table->SetLocalRotation(glm::angleAxis(glm::radians(step), Vec3(0, 1, 0)) *
                            table->localRotation());
}

void GarageStage::Describe(Fields<GarageStage>& f) {
    f.add("turntable", &GarageStage::turntable)
        .add("degreesPerSecond", &GarageStage::degreesPerSecond)
        .add("menuBackdrop", &GarageStage::menuBackdrop)
        .add("stageCamera", &GarageStage::stageCamera)
        .add("tallCameraPosition", &GarageStage::tallCameraPosition)
        .add("tallCameraRotation", &GarageStage::tallCameraRotation)
        .add("ambientSkyColor", &GarageStage::ambientSkyColor)
        .add("ambientEquatorColor", &GarageStage::ambientEquatorColor)
        .add("ambientGroundColor", &GarageStage::ambientGroundColor);
}

}  // namespace sc
