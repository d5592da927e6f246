/*
 * Drives a hammer's animator from game events, a trigger volume and a respawn. Start freezes the
 * animator and the level-started event enables it; a Bounce hammer then gets a random speed, while
 * a Vertical one waits for TriggerBehaviour unless the environment is Desert. Both ways of falling
 * go through Drop, which sets dropped_, and the respawn handler rewinds only when that flag is
 * set. Contact with the player is only reported here.
 */
#include "hazards/hammer.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "hazards/hazard_kind.h"
#include "platform/animation/animator.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/physics/collision.h"

namespace sc {

float Hammer::RandomPlaybackSpeed(float min_duration, float max_duration) {
    if (!std::isfinite(min_duration) || !std::isfinite(max_duration)) {
        Log::Warning("Hammer: playback speed bounds {0} and {1} are not numbers; speed 1",
                     min_duration, max_duration);
        return 1;
    }
    // Bounds are ordered and cut off at 0: 2 and 1 draw from 1 to 2, and -1 and 3 draw from 0 to
    // 3.
    const float lo = std::max(0.0f, std::min(min_duration, max_duration));
    const float hi = std::max(0.0f, std::max(min_duration, max_duration));
    return Random::Range(lo, hi);
}

void Hammer::OnEnable() {
    f_mod_sound_name = CurrentHammerType == HammerType::Bounce ? "Hammer_Swing" : "Hammer_Hits";
    if (OnLevelStartedEvent) OnLevelStartedEvent->AddListener(*this, &Hammer::HandleLevelStarted);
    if (OnPlayerRespawnedEvent)
        OnPlayerRespawnedEvent->AddListener(*this, &Hammer::HandlePlayerRespawned);
    subscribed_ = true;
}

void Hammer::OnDisable() {
    if (!subscribed_) return;
    if (OnLevelStartedEvent)
        OnLevelStartedEvent->RemoveListener(*this, &Hammer::HandleLevelStarted);
    if (OnPlayerRespawnedEvent)
        OnPlayerRespawnedEvent->RemoveListener(*this, &Hammer::HandlePlayerRespawned);
    subscribed_ = false;
}

// Frozen until the level starts.
void Hammer::Start() {
    // An animator assigned in the level data wins over the one on this object.
    if (!_animator) _animator = GetComponent<Animator>();
    if (Animator* animator = _animator.get())
        animator->SetEnabled(false);
    else
        Log::Warning("Hammer {0}: no animator; the hammer stands still", name());
}

void Hammer::HandleLevelStarted() {
    Animator* animator = _animator.get();
    if (animator) animator->SetEnabled(true);
    if (CurrentHammerType == HammerType::Bounce) {
        if (animator) animator->speed = RandomPlaybackSpeed(min_duration, max_duration);
        return;
    }
    const GameManager* game = GameManager::Instance.get();
    // In the Desert no trigger volume is needed, since the level start itself drops the hammer.
    if (game && game->CurrentSelectedEnvironment() == GameplayEnvironment::Desert) Drop();
}

void Hammer::TriggerBehaviour() {
    // The volume may be entered while the animator is still frozen, and a disabled animator would
    // not play the drop.
    if (Animator* animator = _animator.get()) animator->SetEnabled(true);
    Drop();
}

void Hammer::Drop() {
    if (Animator* animator = _animator.get()) {
        // A trigger stays set until a transition uses it, so a rewind still pending is cleared
        // first; otherwise it could raise the hammer again right after this drop. The respawn
        // handler does the same the other way round.
        animator->ResetTrigger("TriggerVerticalHammerReverse");
        animator->SetTrigger("TriggerVerticalHammer");
    }
    // Set even without an animator, so dropped() tells that a drop was asked for, not that a clip
    // has played.
    dropped_ = true;
}

// Only a dropped hammer is rewound: reversing one that never fell would play its rise from the
// raised pose.
void Hammer::HandlePlayerRespawned() {
    if (CurrentHammerType != HammerType::Vertical || !dropped_) return;
    if (Animator* animator = _animator.get()) {
        animator->ResetTrigger("TriggerVerticalHammer");
        animator->SetTrigger("TriggerVerticalHammerReverse");
    }
    dropped_ = false;
}

void Hammer::PlayHammerSound() {
    // The sound name for Bounce is chosen in OnEnable, but this check keeps it from being played
    // here.
    if (CurrentHammerType != HammerType::Vertical) return;
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, f_mod_sound_name);
}

void Hammer::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Player"))
        ReportHazardHit(HazardKind::Hammer);
}

void Hammer::Describe(Fields<Hammer>& f) {
    f.add("_animator", &Hammer::_animator)
        .add("CurrentHammerType", &Hammer::CurrentHammerType)
        .add("min_duration", &Hammer::min_duration)
        .add("max_duration", &Hammer::max_duration)
        .add("OnLevelStartedEvent", &Hammer::OnLevelStartedEvent)
        .add("OnPlayerRespawnedEvent", &Hammer::OnPlayerRespawnedEvent);
    f.op("TriggerBehaviour", &Hammer::TriggerBehaviour)
        .op("PlayHammerSound", &Hammer::PlayHammerSound);
}

}  // namespace sc
