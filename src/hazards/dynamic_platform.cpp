/*
 * Scatters a track piece at start and draws it back to its assembled pose once the level has
 * started and the car is near. Start records the pose, scatters the piece and subscribes to the
 * level-started event, whose handler sets check; until then Update does nothing. Update then
 * measures the distance to the car, derives a speed from it and runs the position and rotation
 * steps, which share timeElapsed. When the budget is spent the steps snap the piece into place,
 * clear check and play the sound.
 */
#include "hazards/dynamic_platform.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "hazards/hazard_kind.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "telemetry/device_tier.h"

namespace sc {

float DynamicPlatform::StepFraction(float timeElapsed, float lerpTime, float speed) {
    // Written as a negation so that a NaN budget also gives 1. For example, 0.3 s of a 3 s budget
    // at speed 3.5 gives 0.1 * 3.5 = 0.35 of the remaining way.
    if (!(lerpTime > 0)) return 1;
    return std::clamp(timeElapsed / lerpTime * speed, 0.0f, 1.0f);
}

void DynamicPlatform::Start() {
    if (RecordedDeviceTier() == DeviceTier::Low) return;  // assembled from the start
    // The assembled pose must be read before Scatter, which moves the piece away from it.
    if (!playsound && !check) {
        startPos = transform().position();
        startRot = transform().rotation();
    }
    Scatter();
    if (GameManager* game = GameManager::Instance.get()) levelStarted_ = game->LevelStartedEvent;
    if (!levelStarted_) Log::Warning("DynamicPlatform {0}: no level-started event", name());
    Listen();
    maxdistance = distanceFromPlayer;
}

// Beside and above its place, turned by up to about 80 degrees about each axis.
void DynamicPlatform::Scatter() {
    const float r1 = Random::Range(0.0f, 5.0f);
    const float r2 = Random::Range(0.0f, 5.0f);
    const float r3 = Random::Range(0.0f, 5.0f);
    const float r4 = Random::Range(0.0f, 5.0f);
    const float r5 = Random::Range(0.0f, 5.0f);
    // The offset is up to 10 to the side and 15 upwards, and never below the assembled place.
    transform().SetPosition(startPos + Vec3(2 * r1, 3 * r2, 0));
    transform().SetRotation(glm::normalize(startRot * Quat(1, r3, r4, r5)));
}

// Subscribed from Start on; a platform disabled or destroyed leaves the shared event's list.
void DynamicPlatform::OnEnable() { Listen(); }

void DynamicPlatform::Listen() {
    // OnEnable may run before Start has found the event; the call then does nothing and Start
    // calls again. The flag prevents a second subscription.
    if (!levelStarted_ || listening_) return;
    levelStarted_->AddListener(*this, &DynamicPlatform::HandleLevelStarted);
    listening_ = true;
}

void DynamicPlatform::OnDisable() {
    if (!listening_) return;
    levelStarted_->RemoveListener(*this, &DynamicPlatform::HandleLevelStarted);
    listening_ = false;
}

void DynamicPlatform::HandleLevelStarted() {
    check = true;
    Log::Info("Level Started");
}

void DynamicPlatform::Update() {
    if (!check) return;
    const GameManager* game = GameManager::Instance.get();
    // Without a game manager the distance is infinite, so an assembly cannot begin.
    distance = game ? game->GetPlayerDistance(transform().position()) : Mathf::Infinity;
    if (distance < maxdistance) {
        lerpPos = true;
        if (!reported_) ReportHazardHit(HazardKind::DynamicPlatform);
        reported_ = true;
    } else if (!lerpPos) {
        return;
    }
    // With maxdistance 40 and a top factor of 7, a car at 10 gives 0.75 * 7 = 5.25. Once begun,
    // the assembly goes on if the car moves out of range: the factor turns negative, StepFraction
    // clamps it to 0, and the piece waits while its time is still spent.
    speed = (1 - distance / maxdistance) * speed_max_value;
    const float dt = Time::deltaTime();
    StepPosition(dt);
    StepRotation(dt);
}

void DynamicPlatform::StepPosition(float dt) {
    if (timeElapsed < lerpTime) {
        timeElapsed += dt;
        transform().SetPosition(Lerp(transform().position(), startPos,
                                     StepFraction(timeElapsed, lerpTime, speed)));
        return;
    }
    transform().SetPosition(startPos);
    lerpPos = false;
    check = lerpRot;
    PlayLandingSound();
}

void DynamicPlatform::StepRotation(float dt) {
    if (timeElapsed < lerpTime) {
        timeElapsed += dt;
        transform().SetRotation(Lerp(transform().rotation(), startRot,
                                     StepFraction(timeElapsed, lerpTime, speed)));
        return;
    }
    transform().SetRotation(startRot);
    lerpRot = false;
    // If the rotation lands first, lerpPos is still set, so check stays true and Update returns to
    // land the position.
    check = lerpPos;
    PlayLandingSound();
}

void DynamicPlatform::PlayLandingSound() {
    SoundManager* sound = SoundManager::Instance.get();
    if (!sound || !sound->IsGameplayValid() || lerpPos || playsound) return;
    Log::Info("F U B S");
    sound->play_oneshot(sound->sfx, FmodEventmanager::Gameplay, "Track_Transform");
    playsound = true;
}

void DynamicPlatform::Describe(Fields<DynamicPlatform>& f) {
    f.add("distanceFromPlayer", &DynamicPlatform::distanceFromPlayer)
        .add("lerpTime", &DynamicPlatform::lerpTime)
        .add("speed_max_value", &DynamicPlatform::speed_max_value);
}

}  // namespace sc
