/*
 * Runs a gate through its two states, uncrossed and crossed. Start raises the added event, whose
 * listeners number the gate and give it a HUD marker, and then sets the stop look. OnTriggerEnter
 * filters the collider, the game state and the car's condition before it raises the crossed event
 * and switches everything to the clear look. The checkpoint_crossed flag makes that switch happen
 * once.
 */
#include "core/checkpoint.h"

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "telemetry/fba_manager.h"
#include "vehicle/car_controller.h"

namespace sc {

void Checkpoint::Start() {
    if (OnCheckPointAddedEvent) OnCheckPointAddedEvent->InvokeEvent(*this);
    ShowSignal(SignalRedMaterial);
    if (Animator* indicator = CheckPointIndicator.get()) indicator->SetTrigger("CheckPointStop");
    for (const Ref<ParticleSystem>& item : CheckpointCrossParticles)
        if (ParticleSystem* effect = item.get()) {
            effect->Stop();
            // Effects are deactivated as well as stopped; the crossing code activates them again
            // before playing.
            effect->gameObject().SetActive(false);
        }
}

bool Checkpoint::CarMaySetRespawnPoint() {
    const GameManager* game = GameManager::Instance.get();
    // A missing game manager or car does not block the crossing; only one that is present and in
    // the wrong state does.
    if (game && game->CurrentGameState() != GameState::GamePlay) return false;
    const CarController* car = CarController::Instance.get();
    return !car || (car->isCarOnTrack && !car->disableBehaviour);
}

void Checkpoint::OnTriggerEnter(Collider& other) {
    // The tag is read from the root of the hierarchy, so a collider on a child part of the car
    // counts as the car.
    if (checkpoint_crossed || !other.transform().root().gameObject().CompareTag("Player")) return;
    // Tested before the flag is set, so a car refused here, for instance while off the track, can
    // still claim the checkpoint on a later entry.
    if (!CarMaySetRespawnPoint()) return;
    // CheckpointController answers this event by storing the gate's position as the respawn point.
    if (OnCheckPointCrossedEvent) OnCheckPointCrossedEvent->InvokeEvent(*this);
    const GameManager* game = GameManager::Instance.get();
    if (FBAManager* analytics = FBAManager::Instance.get(); analytics && game)
        analytics->LevelCheckPoint(std::string(EnumName(game->CurrentSelectedEnvironment())),
                                   Format("{0}", game->GetCurrentLevel()), checkPointID);
    checkpoint_crossed = true;
    ShowSignal(SignalGreenMaterial);
    if (Animator* indicator = CheckPointIndicator.get()) indicator->SetTrigger("CheckPointClear");
    ShowMarker(CrossedSprite, CrossedColor);
    if (SoundManager* sound = SoundManager::Instance.get(); sound && sound->IsGameplayValid())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, "CheckPoint");
    for (const Ref<ParticleSystem>& item : CheckpointCrossParticles)
        if (ParticleSystem* effect = item.get()) {
            // Activation comes before Play because Start left the effect's object inactive.
            effect->gameObject().SetActive(true);
            effect->Play();
        }
}

void Checkpoint::SetCheckPointID(int id) {
    checkPointID = id;
    Log::Info("CheckPoint ID is set to {0}", id);
}

void Checkpoint::SetMarkerObject(GameObject& marker) {
    CheckpointMarker = marker;
    ShowMarker(UncrossedSprite, UncrossedColor);
}

void Checkpoint::ShowSignal(const AssetRef<Material>& look) {
    MeshRenderer* signal = SignalObject.get();
    // Without a signal or a material the current look stays as it is.
    if (!signal || !look) return;
    signal->material = look;
    signal->MarkChanged();
}

void Checkpoint::ShowMarker(const AssetRef<Texture>& sprite, Color tint) {
    GameObject* marker = CheckpointMarker.get();
    Image* picture = marker ? marker->GetComponent<Image>() : nullptr;
    // A checkpoint close to the start has no marker, so a missing one is a normal case and is
    // passed over silently.
    if (!picture) return;
    // The picture changes only if one is assigned; the tint is applied either way.
    if (sprite) picture->sprite = sprite;
    picture->color = tint;
}

void Checkpoint::Describe(Fields<Checkpoint>& f) {
    f.add("OnCheckPointCrossedEvent", &Checkpoint::OnCheckPointCrossedEvent)
        .add("OnCheckPointAddedEvent", &Checkpoint::OnCheckPointAddedEvent)
        .add("SignalObject", &Checkpoint::SignalObject)
        .add("CheckPointIndicator", &Checkpoint::CheckPointIndicator)
        .add("SignalRedMaterial", &Checkpoint::SignalRedMaterial)
        .add("SignalGreenMaterial", &Checkpoint::SignalGreenMaterial)
        .add("UncrossedSprite", &Checkpoint::UncrossedSprite)
        .add("CrossedSprite", &Checkpoint::CrossedSprite)
        .add("UncrossedColor", &Checkpoint::UncrossedColor)
        .add("CrossedColor", &Checkpoint::CrossedColor)
        .add("CheckpointCrossParticles", &Checkpoint::CheckpointCrossParticles)
        .add("checkpoint_crossed", &Checkpoint::checkpoint_crossed)
        .add("checkPointID", &Checkpoint::checkPointID);
}

}  // namespace sc
