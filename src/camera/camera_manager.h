#pragma once
// The level's owner of the gameplay camera: hands it the car's follow point when the level
// starts, sets its far clipping distance on every game-state change, and removes it when the
// level ends. It also carries the developer's tool for camera views, which records the view at
// the car's position into the level's camera-coordinates file.

#include <vector>

#include "camera/camera_save.h"
#include "core/base_component.h"
#include "core/game_events.h"

namespace sc {

class GameplayCamera;

class CameraManager final : public BaseComponent {
public:
    static inline Ref<CameraManager> Instance;

    Ref<GameplayCamera> Gameplay_Camera;  ///< the follow camera
    OnLevelStarted* LevelStartedEvent = nullptr;
    OnCutSceneStarted* CutSceneStartedEvent = nullptr;
    sc::OnGameStateChanged* OnGameStateChangedEvent = nullptr;
    std::vector<CameraValues> _CameraCoordinates;  ///< views recorded or merged in this scene
    sc::CameraSave CameraSave;                     ///< the record last written to the file

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// A random view: distance 22..58, yaw and height 50..99 (whole numbers).
    void GetRandomCameraCoordinates();
    /// Freezes the car where it is, or releases it.
    void StopResumeTheCar();
    /// Records the current view at the car's position into the level's camera-coordinates file,
    /// merging the views the file already holds.
    void SaveCameraViewValues();

    static void Describe(Fields<CameraManager>& f);

private:
    void HandleLevelStarted();
    void HandleCutSceneStarted() {}
    void HandleGameStateChanged(GameState state);
    /// Appends the file's views whose identifiers are not in the list yet. An unreadable file
    /// is copied aside first; false when that fails and the file must not be replaced.
    bool MergeFileViews();
    /// An identifier no view in the list has: the list's size, unless a view holds it already.
    int32_t NextViewId() const;
};

}  // namespace sc
