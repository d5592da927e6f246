/*
 * Moves two transforms separately: the parent rises while `move` is set, and the object itself
 * tilts on contact. The trigger opens the rise and schedules set_move_of to end it, while
 * LateUpdate does the lifting. Start therefore takes two snapshots, which the respawn handler
 * restores after stopping the rise.
 */
#include "level/play_anim.h"

#include <algorithm>

#include "level/gameplay_sound.h"
#include "level/player_tags.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "vehicle/car_controller.h"

namespace sc {
namespace {

constexpr float kRiseSpeed = 20;       // metres per second
constexpr float kPushImpulse = 35000;  // along -(up + right) of the prop
constexpr float kTiltPerLanding = -2;  // degrees about its own x

}  // namespace

void PlayAnim::Start() {
    if (Transform* parent = transform().parent()) parentStart_.Take(*parent);
    ownStart_.Take(transform());
}

void PlayAnim::OnEnable() { ListenForRespawn(*this, &PlayAnim::HandlePlayerRespawned, true); }
void PlayAnim::OnDisable() { ListenForRespawn(*this, &PlayAnim::HandlePlayerRespawned, false); }

void PlayAnim::OnTriggerEnter(Collider& other) {
    if (!OwnTagIsPlayer(other)) return;
    move = true;
    if (Collider* own = GetComponent<Collider>()) own->SetEnabled(false);
    if (CarController* car = CarController::Instance.get())
        car->AddForce(-(transform().up() + transform().right()), kPushImpulse, ForceMode::Impulse);
    // This text is the name under which Describe registers the method with op.
    Invoke("set_move_of", 1);
    PlayGameplaySound(f_mod_sound_name, "WoodPlatform_Raised");
}

void PlayAnim::OnCollisionEnter(const Collision& collision) {
    const GameObject* other = collision.gameObject.get();
    if (!other || !other->CompareTag("Player")) return;
    // Only the sound is limited to the first contact; the tilt below adds up, so three landings
    // give -6 degrees.
    if (!once) {
        once = true;
        PlayGameplaySound(f_mod_sound_name, "Stone_Ramp");
    }
    transform().Rotate(Vec3(kTiltPerLanding, 0, 0), Space::Self);
}

void PlayAnim::LateUpdate() {
    if (!move) return;
    Transform* parent = transform().parent();
    if (!parent) return;
    const Vec3 at = parent->position();
    // A 0.02 second frame lifts the parent 0.4 m. The cap keeps one long frame from lifting it
    // more than 20 m.
    parent->SetPosition(Vec3(at.x, at.y + kRiseSpeed * std::min(Time::deltaTime(), 1.0f), at.z));
}

void PlayAnim::set_move_of() {
    // Drops the pending call too, so that after a respawn in mid-rise the old timer cannot cut the
    // next rise short.
    CancelInvoke();
    move = false;
}

void PlayAnim::HandlePlayerRespawned() {
    set_move_of();
    parentStart_.Restore();
    ownStart_.Restore();
    if (Collider* own = GetComponent<Collider>()) own->SetEnabled(true);
}

void PlayAnim::Describe(Fields<PlayAnim>& f) {
    f.add("move", &PlayAnim::move).add("f_mod_sound_name", &PlayAnim::f_mod_sound_name);
    f.add("once", &PlayAnim::once);
    f.op("set_move_of", &PlayAnim::set_move_of);
}

}  // namespace sc
