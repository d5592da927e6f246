/*
 * Start schedules PlaySpikeSound, and each run decides from the game state whether to play, skip
 * or cancel the schedule. Collisions are handled apart from the sound and report a hazard hit when
 * the object struck is tagged Player.
 */
#include "hazards/spikes.h"

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "hazards/hazard_kind.h"
#include "platform/physics/collision.h"

namespace sc {

void Spikes::Start() { InvokeRepeating("PlaySpikeSound", kFirstSound, kRepeat); }

void Spikes::PlaySpikeSound() {
    const GameManager* game = GameManager::Instance.get();
    if (!game) return;
    const GameState state = game->GetGameState();
    if (state == GameState::LevelFail) {
        CancelInvoke("PlaySpikeSound");
        return;
    }
    // Other states skip just this run and leave the schedule alive, so the sound comes back at the
    // next 6 s tick once play resumes.
    if (state != GameState::GamePlay && state != GameState::CutScene) return;
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->play_oneshot(sound->gameplay, FmodEventmanager::Gameplay, f_mod_sound_name);
}

void Spikes::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Player"))
        ReportHazardHit(HazardKind::Spikes);
}

void Spikes::Describe(Fields<Spikes>& f) {
    f.add("f_mod_sound_name", &Spikes::f_mod_sound_name);
    f.op("PlaySpikeSound", &Spikes::PlaySpikeSound);
}

}  // namespace sc
