/*
 * Sets off a barrel when a player collider enters its trigger: the effect object appears, the body
 * is thrown, and the hit is sounded and reported.
 */
#include "hazards/blast.h"

#include "audio/sound_manager.h"
#include "hazards/hazard_kind.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sc {

void Blast::OnTriggerEnter(Collider& other) {
    if (!IsPlayerCollider(other)) return;
    if (blastobj) blastobj->SetActive(true);
    if (Rigidbody* barrel = rig.get()) {
        barrel->transform().SetParent(nullptr, true);
        // A kinematic body ignores forces, so this must come before the explosion force.
        barrel->SetIsKinematic(false);
        barrel->AddExplosionForce(kForce, barrel->transform().position(), kRadius);
    }
    fmod_sound_name = "Barrel_Blast";
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, fmod_sound_name);
    ReportHazardHit(HazardKind::Blast);
}

void Blast::OnDestroy() {
    // A barrel without a parent was detached by the blast and would outlive this object, so it is
    // destroyed here.
    if (Rigidbody* barrel = rig.get())
        if (!barrel->transform().parent()) Destroy(barrel->gameObject());
    BaseComponent::OnDestroy();
}

void Blast::Describe(Fields<Blast>& f) {
    f.add("blastobj", &Blast::blastobj).add("rig", &Blast::rig);
}

}  // namespace sc
