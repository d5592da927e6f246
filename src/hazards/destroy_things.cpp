/*
 * Turns a list of standing pieces into loose, pushed bodies and puts them back after a respawn. A
 * player collider entering the volume runs Break, which records where the pieces stood, gives each
 * a body and a collider, pushes it, then starts the animators, plays the sound and reports the
 * hit. HandlePlayerRespawned undoes this from the recorded poses, and only if broken_ is set. The
 * poses are recorded once, so they must come before any push.
 */
#include "hazards/destroy_things.h"

#include "audio/sound_manager.h"
#include "hazards/hazard_kind.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sc {

void DestroyThings::OnEnable() {
    if (OnPlayerRespawnedEvent)
        OnPlayerRespawnedEvent->AddListener(*this, &DestroyThings::HandlePlayerRespawned);
    subscribed_ = true;
}

void DestroyThings::OnDisable() {
    if (!subscribed_) return;
    if (OnPlayerRespawnedEvent)
        OnPlayerRespawnedEvent->RemoveListener(*this, &DestroyThings::HandlePlayerRespawned);
    subscribed_ = false;
}

void DestroyThings::OnTriggerEnter(Collider& other) {
    if (IsPlayerCollider(other)) Break();
}

// A piece gets its body and collider once, however often the structure breaks.
void DestroyThings::Break() {
    // Poses are taken only while the list is empty. A second break before a respawn finds the
    // pieces lying about, and recording them again would make that the pose to restore.
    const bool first = standing_.empty();
    for (const Ref<GameObject>& ref : todestory) {
        GameObject* piece = ref.get();
        if (!piece) continue;
        if (first)
            standing_.push_back({ref, piece->transform().localPosition(),
                                 piece->transform().localRotation()});
        Rigidbody* body = piece->GetComponent<Rigidbody>();
        if (!body) body = &piece->AddComponent<Rigidbody>();
        if (!piece->GetComponent<Collider>()) piece->AddComponent<BoxCollider>();
        // A respawn leaves the body kinematic, and a kinematic body ignores forces, so this must
        // come before the push.
        body->SetIsKinematic(false);
        body->AddForce(piece->transform().up() * ForceMultiplier);
    }
    for (const Ref<Animator>& animator : pipeanimator)
        if (animator) animator->SetEnabled(true);
    f_mod_sound_name = "WoodRamp_Broken";
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, f_mod_sound_name);
    broken_ = true;
    ReportHazardHit(HazardKind::DestroyThings);
}

// The pieces stand again, held still, ready to break at the next entry.
void DestroyThings::HandlePlayerRespawned() {
    if (!broken_) return;
    for (const Pose& pose : standing_) {
        GameObject* piece = pose.piece.get();
        if (!piece) continue;
        if (Rigidbody* body = piece->GetComponent<Rigidbody>()) {
            // The motion is cleared so that the next break starts from rest instead of adding to
            // the old fall.
            body->SetVelocity(Vec3(0));
            body->SetAngularVelocity(Vec3(0));
            body->SetIsKinematic(true);
        }
        // The pose is local, so the pieces follow if their parent has moved in the meantime.
        piece->transform().SetLocalPositionAndRotation(pose.position, pose.rotation);
    }
    broken_ = false;
}

void DestroyThings::Describe(Fields<DestroyThings>& f) {
    f.add("todestory", &DestroyThings::todestory)
        .add("ForceMultiplier", &DestroyThings::ForceMultiplier)
        .add("pipeanimator", &DestroyThings::pipeanimator)
        .add("OnPlayerRespawnedEvent", &DestroyThings::OnPlayerRespawnedEvent);
}

}  // namespace sc
