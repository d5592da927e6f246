/*
 * Grabs the player's car, pulls it to an attach point, holds it there and later lets it go.
 * OnTriggerEnter leads to Grab, which saves the car's parent and body settings in before_ and sets
 * holding_. Update pulls the car in until timer passes kPullSeconds; from then on LateUpdate pins
 * it and watches whether the magnet has come to rest. Rest, the time limit, a respawn or the end
 * of the level all end in ReleaseCar, which restores what Grab saved.
 */
#include "hazards/magnet_controller.h"

#include "audio/sound_manager.h"
#include "hazards/hazard_kind.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "save/hub.h"

namespace sc {
namespace {

constexpr int kSchoolBusIndex = 3;  // garage index of the car held at the bus attach point

int SelectedCarIndex() {
    const HUB* hub = HUB::Instance();
    // Without a hub the index is 0, so the car is treated as an ordinary one and not as the bus.
    return hub ? hub->database.currentlySelectedCarIndex : 0;
}

// The car's radius across its height: its capsule's radius, or half the height of its box.
float BodyRadius(const GameObject& car) {
    if (const CapsuleCollider* capsule = car.GetComponent<CapsuleCollider>())
        return capsule->radius();
    if (const BoxCollider* box = car.GetComponent<BoxCollider>())
        return box->size().y * 0.5f;
    // With neither collider the offset is zero, and the car's origin is drawn right onto the
    // attach point.
    return 0;
}

}  // namespace

void MagnetController::OnEnable() {
    if (OnPlayerRespawnedEvent)
        OnPlayerRespawnedEvent->AddListener(*this, &MagnetController::HandlePlayerRespawned);
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->AddListener(*this, &MagnetController::HandleGameStateChanged);
    subscribed_ = true;
}

void MagnetController::OnDisable() {
    if (!subscribed_) return;
    if (OnPlayerRespawnedEvent)
        OnPlayerRespawnedEvent->RemoveListener(*this, &MagnetController::HandlePlayerRespawned);
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->RemoveListener(*this, &MagnetController::HandleGameStateChanged);
    subscribed_ = false;
}

void MagnetController::OnTriggerEnter(Collider& other) {
    // ReleaseCar leaves isVehicleAttached set, so a car that was let go is not caught again when
    // it touches the volume.
    if (isVehicleAttached || !IsPlayerCollider(other)) return;
    if (!attachPoint) {
        Log::Warning("Magnet {0}: no attach point; the car drives on", name());
        return;
    }
    Grab(other.gameObject());
}

void MagnetController::Grab(GameObject& car) {
    f_mod_sound_name = "Magnet_Pull";
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, f_mod_sound_name);
    playerVehicle = car;

    const bool bus = SelectedCarIndex() == kSchoolBusIndex;
    radiusMultiply = bus ? 5.0f : 2.0f;
    // The offset is later subtracted from the attach point, so the car hangs below it: a radius of
    // 0.5 times 2 puts it 1 lower. The bus uses no offset and has the attach point itself moved
    // instead.
    rediusOffset = Vec3(0, BodyRadius(car) * radiusMultiply, 0);
    if (bus) {
        rediusOffset = Vec3(0);
        if (busAttachPoint) attachPoint->SetPosition(busAttachPoint->position());
    }

    carBody_ = car.GetComponent<Rigidbody>();
    // The parent and the body settings must be saved before the lines below overwrite them, as
    // ReleaseCar has no other source for them.
    before_.parent = car.transform().parent();
    if (Rigidbody* body = carBody_.get()) {
        before_.constraints = body->constraints();
        before_.useGravity = body->useGravity();
        before_.isKinematic = body->isKinematic();
        body->SetConstraints(kFreezeNone);
        body->SetUseGravity(false);
        // A kinematic body is not moved by forces, so physics does not work against the positions
        // that Pull and Pin set.
        body->SetIsKinematic(true);
    }
    car.transform().SetParent(attachPoint.get(), true);

    timer = 0;
    isPlayerAttached = isVehicleAttached = isShake = true;
    holding_ = true;
    ReportHazardHit(HazardKind::Magnet);
}

void MagnetController::Update() {
    if (!holding_) return;
    // The pull uses unscaled time and so keeps its pace in slow motion, whereas the rest watch in
    // LateUpdate uses scaled time.
    const float dt = Time::unscaledDeltaTime();
    if (isPlayerAttached) {
        timer += dt;
        Pull(dt);
        if (isShake) PlayShake();
    }
}

// After the frame's animation has moved the magnet.
void MagnetController::LateUpdate() {
    if (!holding_ || timer <= kPullSeconds) return;
    Pin();
    WatchRest(Time::deltaTime());
}

void MagnetController::Pull(float dt) {
    GameObject* car = playerVehicle.get();
    if (!car || !attachPoint) return;
    Transform& held = car->transform();
    const Vec3 target = attachPoint->position() - rediusOffset;
    // Each step covers a share of the way still left from the current pose, so the car follows an
    // attach point that moves during the pull.
    held.SetPosition(Lerp(held.position(), target, PullFraction(dt)));
    held.SetRotation(Lerp(held.rotation(), attachPoint->rotation(), TurnFraction(dt)));
}

void MagnetController::PlayShake() {
    Animator* animator = shakeAnimator ? shakeAnimator.get() : GetComponent<Animator>();
    // A clip already running is left alone, because playing it again would restart it.
    if (animator && animator->currentState() != "magnetShake") animator->Play("magnetShake");
    isShake = false;  // played once; the clip runs on by itself
}

// After the pull the magnet comes loose and keeps the car exactly at its attach point.
void MagnetController::Pin() {
    // Lifting the constraints on the magnet's own body lets it move; from here on the car is
    // carried along by being set to the attach point every frame.
    if (Rigidbody* own = GetComponent<Rigidbody>()) own->SetConstraints(kFreezeNone);
    GameObject* car = playerVehicle.get();
    if (car && attachPoint)
        car->transform().SetPositionAndRotation(attachPoint->position() - rediusOffset,
                                                attachPoint->rotation());
    if (isPlayerAttached && MagnetTrailEffect) MagnetTrailEffect->SetActive(false);
    isPlayerAttached = false;
    isShake = false;
    // Pin runs every frame, but the starting point for the rest watch is taken only the first
    // time; later WatchRest keeps it up to date.
    if (!released_) lastPosition_ = transform().position();
    released_ = true;
}

// A loose magnet that has stopped moving lets go of the car, so it never hangs for good.
void MagnetController::WatchRest(float dt) {
    looseFor_ += dt;
    const Vec3 position = transform().position();
    // The allowed distance grows with the frame time: with a restSpeed of 0.5 and a frame of 0.02
    // s, a move of up to 0.01 counts as still. A frame of zero length changes neither timer, so a
    // paused game does not release the car.
    const bool still = dt <= 0 || Distance(position, lastPosition_) <= restSpeed * dt;
    lastPosition_ = position;
    if (dt > 0) stillFor_ = still ? stillFor_ + dt : 0;
    // Any movement sets stillFor_ back to 0, so a magnet that keeps swinging would never come to
    // rest; the total time since it came loose ends the hold in that case.
    if (stillFor_ >= restSeconds || looseFor_ >= maxHoldSeconds) {
        Log::Info("Magnet {0}: lets go of the car", name());
        ReleaseCar();
    }
}

void MagnetController::ReleaseCar() {
    if (!holding_) return;
    // Cleared before anything else, so a second call, such as a level end after a respawn, returns
    // early and does not put old settings back on a car that is driving.
    holding_ = false;
    isPlayerAttached = false;
    isShake = false;
    GameObject* car = playerVehicle.get();
    if (!car) return;
    car->transform().SetParent(before_.parent.get(), true);
    if (Rigidbody* body = carBody_.get()) {
        body->SetIsKinematic(before_.isKinematic);
        body->SetUseGravity(before_.useGravity);
        body->SetConstraints(before_.constraints);
        // The car starts from rest after the hold, with no speed left over from before or during
        // it.
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
}

// The respawn has placed the car at the checkpoint with a rotation local to its parent; freed
// from the magnet it keeps both.
void MagnetController::HandlePlayerRespawned() {
    GameObject* car = playerVehicle.get();
    if (!holding_ || !car) return;
    // Both values are read before ReleaseCar, which changes the parent and puts back the
    // constraints saved at the grab. What the respawn has set since then must win, so it is
    // written again afterwards.
    const Quat local = car->transform().localRotation();
    const int constraints = carBody_ ? carBody_->constraints() : 0;
    ReleaseCar();
    car->transform().SetLocalRotation(local);
    if (Rigidbody* body = carBody_.get()) body->SetConstraints(constraints);
}

void MagnetController::HandleGameStateChanged(GameState state) {
    // The car is also freed when the level ends, whether won or lost; other states leave the hold
    // as it is.
    if (state == GameState::LevelComplete || state == GameState::LevelFail) ReleaseCar();
}

void MagnetController::Describe(Fields<MagnetController>& f) {
    f.add("attachPoint", &MagnetController::attachPoint)
        .add("busAttachPoint", &MagnetController::busAttachPoint)
        .add("timer", &MagnetController::timer)
        .add("MagnetTrailEffect", &MagnetController::MagnetTrailEffect)
        .add("shakeAnimator", &MagnetController::shakeAnimator)
        .add("OnPlayerRespawnedEvent", &MagnetController::OnPlayerRespawnedEvent)
        .add("OnGameStateChangedEvent", &MagnetController::OnGameStateChangedEvent)
        .add("restSpeed", &MagnetController::restSpeed)
        .add("restSeconds", &MagnetController::restSeconds)
        .add("maxHoldSeconds", &MagnetController::maxHoldSeconds);
}

}  // namespace sc
