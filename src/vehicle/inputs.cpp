/*
 * Turns presses and releases into control state, and carries out respawns. A "LevelRespawn" reward
 * and a direct request both go through RespawnPlayer, which either hands over to the deferral or
 * runs RespawnNow. RespawnNow restores the looks and camera, puts the car back, clears the
 * controls and only then announces the respawn.
 */
#include "vehicle/inputs.h"

#include "audio/sound_manager.h"
#include "camera/camera_manager.h"
#include "camera/gameplay_camera.h"
#include "platform/engine/log.h"
#include "vehicle/car_controller.h"
#include "vehicle/change_materials.h"
#include "vehicle/collision_check.h"

namespace sc {

void Inputs::OnEnable() {
    Instance = this;
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->AddListener(*this, &Inputs::HandleUserEarnedReward);
}

void Inputs::OnDisable() {
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->RemoveListener(*this, &Inputs::HandleUserEarnedReward);
}

void Inputs::gas_input(bool ispressed) {
    // Gas and reverse write the same two fields, so the latest event wins: with both held,
    // releasing either one leaves the drive at 0 until the next press.
    forward = ispressed;
    gas_value = ispressed ? 1 : 0;
}

void Inputs::reverse_input(bool ispressed) {
    forward = ispressed;
    gas_value = ispressed ? -1 : 0;
}

void Inputs::brake_input(bool ispressed) {
    // forward is not touched, so it can be true while gas_value is 0. A gas control held through
    // the brake must be pressed again to drive.
    if (ispressed) gas_value = 0;
}

void Inputs::front_flip(bool ispressed) {
    front_lean = ispressed;
    front_lean_ispressing = ispressed;
}

void Inputs::back_flip(bool ispressed) {
    back_lean = ispressed;
    back_lean_ispressing = ispressed;
}

void Inputs::HandleUserEarnedReward(std::string rewardInfo) {
    if (rewardInfo == "LevelRespawn") RespawnPlayer();
}

void Inputs::RespawnPlayer() {
    // A deferral takes over completely: nothing is respawned until its owner calls RespawnNow.
    if (respawnDeferral)
        respawnDeferral();
    else
        RespawnNow();
}

void Inputs::RespawnNow() {
    f_mod_sound_name = "Select";
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->play_oneshot(sound->sfx, FmodEventmanager::UI, f_mod_sound_name);
    if (ChangeMaterials* looks = ChangeMaterials::Instance.get())
        looks->change_texture_cars_blast(true);
    if (CameraManager* cameras = CameraManager::Instance.get())
        if (GameplayCamera* camera = cameras->Gameplay_Camera.get()) camera->RevertCameraPosition();
    if (CollisionCheck* collisions = CollisionCheck::Instance.get())
        collisions->respwan();
    else
        Log::Warning("Inputs: no car to respawn");
    // Done whether or not a car was found, so no held control outlives the respawn.
    ClearControls();
    if (CarController* car = CarController::Instance.get()) {
        // These undo whatever had switched off the car's behaviour, after respwan has put the car
        // back.
        car->disableBehaviour = false;
        car->EnableRigidbodyConstraints(true);
        car->DerailCarFromTrack(false);
    }
    // Raised last, so listeners find the car already back and the controls released.
    if (OnPlayerRespawnedEvent) OnPlayerRespawnedEvent->InvokeEvent();
}

// A control held through the respawn counts again only once pressed anew.
void Inputs::ClearControls() {
    forward = false;
    gas_value = 0;
    front_lean = back_lean = false;
    front_lean_ispressing = back_lean_ispressing = false;
}

void Inputs::Describe(Fields<Inputs>& f) {
    f.add("OnUserEarnedRewardEvent", &Inputs::OnUserEarnedRewardEvent)
        .add("OnPlayerRespawnedEvent", &Inputs::OnPlayerRespawnedEvent);
    f.op("gas_input", &Inputs::gas_input)
        .op("reverse_input", &Inputs::reverse_input)
        .op("brake_input", &Inputs::brake_input)
        .op("front_flip", &Inputs::front_flip)
        .op("back_flip", &Inputs::back_flip)
        .op("RespawnPlayer", &Inputs::RespawnPlayer);
}

}  // namespace sc
