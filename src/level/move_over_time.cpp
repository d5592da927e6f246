/*
 * Drives a body by setting its velocity once at the start of the motion and zeroing it at the end,
 * leaving the frames between to physics. LateUpdate reads elapsedTime as the state: zero means
 * start, totalAnimationTime or more means stop. The trigger and the respawn handler only change
 * `play`, the clock and the trigger's enabled state.
 */
#include "level/move_over_time.h"

#include "level/player_tags.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace sc {

void MoveOverTime::Start() {
    playAtStart_ = play;
    if (Rigidbody* body = rigid.get()) start_.Take(body->transform(), body);
}

void MoveOverTime::OnEnable() { ListenForRespawn(*this, &MoveOverTime::HandlePlayerRespawned, true); }
void MoveOverTime::OnDisable() { ListenForRespawn(*this, &MoveOverTime::HandlePlayerRespawned, false); }

void MoveOverTime::LateUpdate() {
    if (!play) return;
    Rigidbody* body = rigid.get();
    const Vec3 magnitude(MagnitudeX, MagnitudeY, MagnitudeZ);
    const bool starting = elapsedTime == 0;
    // Tested before this frame's time is added: with a total of 1 and frames of 0.25 seconds, the
    // fifth update sees 1.0 and stops the body.
    const bool done = elapsedTime >= totalAnimationTime;
    if (body && isMover) {
        if (starting) body->SetVelocity(magnitude);
        if (done) body->SetVelocity(Vec3(0));
    }
    if (body && isRotator) {
        if (starting) body->SetAngularVelocity(magnitude);
        if (done) body->SetAngularVelocity(Vec3(0));
    }
    if (done && (isMover || isRotator)) play = false;
    elapsedTime += Time::deltaTime();
}

void MoveOverTime::OnTriggerEnter(Collider& other) {
    if (!OwnTagIsPlayer(other)) return;
    play = true;
    if (Collider* trigger = collider.get()) trigger->SetEnabled(false);
    Log::Info("Triggered");
}

void MoveOverTime::HandlePlayerRespawned() {
    // Without a body Start took no snapshot, so a respawn then changes nothing, the trigger
    // included.
    if (!start_.taken()) return;
    start_.Restore();
    elapsedTime = 0;
    play = playAtStart_;
    if (Collider* trigger = collider.get()) trigger->SetEnabled(true);
}

void MoveOverTime::Describe(Fields<MoveOverTime>& f) {
    f.add("rigid", &MoveOverTime::rigid).add("play", &MoveOverTime::play);
    f.add("isMover", &MoveOverTime::isMover).add("isRotator", &MoveOverTime::isRotator);
    f.add("MagnitudeX", &MoveOverTime::MagnitudeX).add("MagnitudeY", &MoveOverTime::MagnitudeY);
    f.add("MagnitudeZ", &MoveOverTime::MagnitudeZ);
    f.add("totalAnimationTime", &MoveOverTime::totalAnimationTime);
    f.add("elapsedTime", &MoveOverTime::elapsedTime).add("collider", &MoveOverTime::collider);
}

}  // namespace sc
