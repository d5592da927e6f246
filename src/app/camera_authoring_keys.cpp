/*
 * While Tab is held, runs the camera manager operation of each chord key that went down this
 * frame.
 */
#include "app/camera_authoring_keys.h"

#include "camera/camera_manager.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"

namespace sc {

void CameraAuthoringKeys::Poll() {
    if (!Input::GetKey(Key::Tab)) return;
    using Operation = void (CameraManager::*)();
    const struct {
        Key key;
        Operation operation;
    } chords[] = {
        {Key::Q, &CameraManager::SaveCameraViewValues},
        {Key::E, &CameraManager::GetRandomCameraCoordinates},
        {Key::Return, &CameraManager::StopResumeTheCar},
    };
    for (const auto& chord : chords) {
        if (!Input::GetKeyDown(chord.key)) continue;
        CameraManager* manager = CameraManager::Instance.get();
        if (!manager) {
            Log::Warning("Camera views: no camera manager in this scene");
            // Returning rather than continuing gives a single warning for the frame, even when
            // several chord keys went down together.
            return;
        }
        (manager->*chord.operation)();
    }
}

}  // namespace sc
