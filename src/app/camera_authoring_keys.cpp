#include "app/camera_authoring_keys.h"

#include "camera/camera_manager.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

using Operation = void (CameraManager::*)();

Operation ChordOperation(Key key) {
    switch (key) {
        case Key::Q: return &CameraManager::SaveCameraViewValues;
        case Key::E: return &CameraManager::GetRandomCameraCoordinates;
        case Key::Return: return &CameraManager::StopResumeTheCar;
        default: return nullptr;
    }
}

}  // namespace

bool CameraAuthoringKeys::OnKey(Key key, bool down) {
    if (key == Key::Tab) {
        tabDown_ = down;
        return true;
    }
    if (!down) return chordKeysDown_.erase(key) > 0;
    const Operation operation = ChordOperation(key);
    if (!tabDown_ || !operation) return false;
    chordKeysDown_.insert(key);
    if (CameraManager* manager = CameraManager::Instance.get())
        (manager->*operation)();
    else
        Log::Warning("Camera views: no camera manager in this scene");
    return true;
}

}  // namespace sc
