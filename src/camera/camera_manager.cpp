/*
 * Reacts to game events to drive the follow camera, and records camera views on request. The
 * level-start handler gives the camera its target, and the state handler adjusts it and, on
 * completion or failure, destroys it together with this manager's object. Recording first merges
 * the file's views into the list in memory, then picks a free identifier, appends the current view
 * and writes the whole list back. The car is reached through the game manager each time, so every
 * use checks that it exists.
 */
#include "camera/camera_manager.h"

#include <algorithm>

#include "camera/gameplay_camera.h"
#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "save/save_manager.h"
#include "vehicle/car_controller.h"

namespace sc {
namespace {

GameObject* PlayerCar() {
    GameManager* game = GameManager::Instance.get();
    return game ? game->Player.get() : nullptr;
}

// The point of the car the camera follows: its follow point, or the car itself when its
// template has none.
Transform* FollowPointOf(GameObject& car) {
    const CarController* controller = car.GetComponent<CarController>();
    if (controller && controller->FollowObject) return controller->FollowObject.get();
    Log::Warning("CameraManager: {0} has no follow point; the camera follows the car itself",
                 car.name());
    return &car.transform();
}

}  // namespace

void CameraManager::Awake() { Instance = this; }

void CameraManager::OnEnable() {
    if (LevelStartedEvent) LevelStartedEvent->AddListener(*this, &CameraManager::HandleLevelStarted);
    if (CutSceneStartedEvent)
        CutSceneStartedEvent->AddListener(*this, &CameraManager::HandleCutSceneStarted);
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->AddListener(*this, &CameraManager::HandleGameStateChanged);
}

// Removes the same object and handler pairs that OnEnable added, so enabling the manager again
// does not register a handler twice.
void CameraManager::OnDisable() {
    if (LevelStartedEvent)
        LevelStartedEvent->RemoveListener(*this, &CameraManager::HandleLevelStarted);
    if (CutSceneStartedEvent)
        CutSceneStartedEvent->RemoveListener(*this, &CameraManager::HandleCutSceneStarted);
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->RemoveListener(*this, &CameraManager::HandleGameStateChanged);
}

void CameraManager::HandleLevelStarted() {
    GameObject* car = PlayerCar();
    if (!Gameplay_Camera || !car) {
        Log::Warning("CameraManager: the level started without {0}",
                     Gameplay_Camera ? "a car" : "a gameplay camera");
        return;
    }
    Gameplay_Camera->SetTarget(FollowPointOf(*car));
}

void CameraManager::HandleGameStateChanged(GameState state) {
    // Comes before the end-of-level test because the camera is updated for the final states too,
    // and is destroyed further down.
    if (Gameplay_Camera) Gameplay_Camera->UpdateCameraFarView(state);
    if (state != GameState::LevelComplete && state != GameState::LevelFail) return;
    Engine& engine = Engine::Current();
    if (Gameplay_Camera) engine.Destroy(*Gameplay_Camera);
    // Cleared right after the destroy, so that the null checks in the other methods find no
    // camera.
    Gameplay_Camera = nullptr;
    engine.Destroy(gameObject());
}

void CameraManager::GetRandomCameraCoordinates() {
    if (!Gameplay_Camera) return;
    Gameplay_Camera->distance = static_cast<float>(Random::Range(22, 59));
    Gameplay_Camera->rotationYAxis = static_cast<float>(Random::Range(50, 100));
    Gameplay_Camera->height = static_cast<float>(Random::Range(50, 100));
}

void CameraManager::StopResumeTheCar() {
    GameObject* car = PlayerCar();
    Rigidbody* body = car ? car->GetComponent<Rigidbody>() : nullptr;
    if (!body) {
        Log::Warning("CameraManager: no car body to stop or resume");
        return;
    }
    // This is a toggle, so a second call undoes the first. Forces do not move a kinematic body,
    // which is what holds the car in place.
    body->SetIsKinematic(!body->isKinematic());
}

// True means that the caller may write over the file, not that views were found: an empty text has
// nothing to lose and also gives true.
bool CameraManager::MergeFileViews() {
    const GameManager* game = GameManager::Instance.get();
    if (!game) return false;
    const GameplayEnvironment environment = game->CurrentSelectedEnvironment();
    const std::string text = SaveManager::GetCurrentCameraTriggerValues(environment);
    if (text.empty()) return true;
    const std::filesystem::path file =
        SaveManager::CameraValuesPath(environment, game->GetCurrentLevel());
    bool whole = false;
    // The sc:: prefix is needed because the member CameraSave hides the type of that name inside
    // this class.
    const std::optional<sc::CameraSave> saved =
        sc::CameraSave::FromJson(text, file.filename().string(), &whole);
    if (!saved || !whole) {
        // The save replaces the file: what could not be read is kept beside it first.
        const std::optional<std::filesystem::path> copy = CopyAside(file);
        if (!copy) return false;
        Log::Error("CameraManager: the {0} {1} is kept as {2}", saved ? "partly unreadable" : "unreadable",
                   file.string(), copy->string());
        // Nothing was parsed, so there is nothing to merge; with the copy made, the save goes on
        // with the views in memory alone.
        if (!saved) return true;
    }
    Log::Info("Existing Camera Values {0}", _CameraCoordinates.size());
    // The views in memory go in first, so they win when identifiers clash: 0 and 1 here with 1 and
    // 2 in the file give 0, 1, 2, and the file's view 1 is dropped.
    sc::CameraSave merged{_CameraCoordinates};
    for (const CameraValues& view : saved->CameraCoordinates) merged.AddCameraCoordinate(view);
    _CameraCoordinates = std::move(merged.CameraCoordinates);
    Log::Info("New values added Count now is: {0}", _CameraCoordinates.size());
    return true;
}

// The list's size is the identifier a fresh file and a file of views 0..n-1 give; a file with
// gaps in its identifiers could hold that one already, and the new view would be lost.
int32_t CameraManager::NextViewId() const {
    const sc::CameraSave current{_CameraCoordinates};
    int32_t id = static_cast<int32_t>(_CameraCoordinates.size());
    if (!current.Contains(id))
        return id;
    // Ends one above the highest identifier. With identifiers 0, 3 and 5 the size 3 is taken, so
    // id goes from 3 to 3, then 4, then 6, and 6 is free.
    for (const CameraValues& view : _CameraCoordinates) id = std::max(id, view.CameraValueID + 1);
    return id;
}

void CameraManager::SaveCameraViewValues() {
    GameManager* game = GameManager::Instance.get();
    GameObject* car = PlayerCar();
    if (!game || !car || !Gameplay_Camera) {
        Log::Warning("CameraManager: a camera view needs a level, its car and the camera");
        return;
    }
    CameraSave = {};
    // Must come before NextViewId, which sees only the list in memory: an identifier picked
    // earlier could match one in the file, and that file view would then be left out of the merge.
    if (!MergeFileViews()) {
        Log::Error("CameraManager: the camera values file cannot be kept aside; view not saved");
        return;
    }
    const Vec3 carPosition = car->transform().position();
    const CameraValues view(NextViewId(), game->GetCurrentLevel(), carPosition.z, carPosition.y,
                            Gameplay_Camera->distance, Gameplay_Camera->rotationYAxis,
                            Gameplay_Camera->height);
    sc::CameraSave list{_CameraCoordinates};
    list.AddCameraCoordinate(view);
    // Copied while list is still whole; the next line moves its contents into CameraSave.
    _CameraCoordinates = list.CameraCoordinates;
    CameraSave = std::move(list);
    SaveManager::SaveCameraData(CameraSave.ToJson());
    Log::Info("Coordinates retrieved : Level: {0} Zpos: {1}  YPos: {2} Distance: {3} YRot: {4} "
              "Height: {5}",
              view.LevelNum, view.ZPosition, view.YPosition, view.Distance, view.YRotation,
              view.Height);
}

void CameraManager::Describe(Fields<CameraManager>& f) {
    f.add("Gameplay_Camera", &CameraManager::Gameplay_Camera)
        .add("LevelStartedEvent", &CameraManager::LevelStartedEvent)
        .add("CutSceneStartedEvent", &CameraManager::CutSceneStartedEvent)
        .add("OnGameStateChangedEvent", &CameraManager::OnGameStateChangedEvent)
        .add("_CameraCoordinates", &CameraManager::_CameraCoordinates);
    f.op("GetRandomCameraCoordinates", &CameraManager::GetRandomCameraCoordinates)
        .op("StopResumeTheCar", &CameraManager::StopResumeTheCar)
        .op("SaveCameraViewValues", &CameraManager::SaveCameraViewValues);
}

}  // namespace sc
