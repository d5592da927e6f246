/*
 * Enters the four camera component types in the component registry, each under a string equal to
 * its class name; renaming a class does not change its registered name.
 */
#include "camera/camera_components.h"

#include "camera/camera_manager.h"
#include "camera/camera_trigger_object.h"
#include "camera/draw_triggers.h"
#include "camera/gameplay_camera.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterCameraComponents() {
    ComponentRegistry::Register<GameplayCamera>("GameplayCamera");
    ComponentRegistry::Register<CameraManager>("CameraManager");
    ComponentRegistry::Register<CameraTriggerObject>("CameraTriggerObject");
    ComponentRegistry::Register<DrawTriggers>("DrawTriggers");
}

}  // namespace sc
