#pragma once
// A spiked roller's repeating sound: one second after the start and then every six seconds,
// while the level is in its opening or in play. It stops for good once the level has failed.
// What spikes do to the car is the car's own contact rule for the tag "spike".

#include <string>

#include "core/base_component.h"

namespace sc {

struct Collision;

class Spikes final : public BaseComponent {
public:
    std::string f_mod_sound_name = "Rollers_Movement";

    static constexpr float kFirstSound = 1;  ///< seconds of game time before the first run
    static constexpr float kRepeat = 6;      ///< seconds of game time between runs

    void Start() override;
    /// One run of the schedule: plays, skips or, in LevelFail, ends the repetition.
    void PlaySpikeSound();
    void OnCollisionEnter(const Collision& collision) override;

    static void Describe(Fields<Spikes>& f);
};

}  // namespace sc
