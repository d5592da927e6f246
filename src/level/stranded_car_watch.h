#pragma once
// Ends the wait of a car that can never drive again. Animated props and the press switch the
// car's driving off and throw it; one that lands back on the track would sit there disabled for
// good, and a swinging hammer can keep batting one about. When the car is disabled or derailed
// during play and has rested for kStrandedSeconds, or has been so for kGiveUpSeconds whatever it
// does, this reports a fall, so the player is offered the respawn.

#include "core/base_component.h"

namespace sc {

class StrandedCarWatch final : public BaseComponent {
public:
    static constexpr float kStrandedSeconds = 3;  ///< seconds at rest before the fall is reported
    /// Metres per second below which a disabled car is going nowhere: a thrown car can creep on
    /// at under 1 m/s for good.
    static constexpr float kRestSpeed = 1.5f;

    /// Seconds after which a disabled car is given up even while something keeps moving it.
    static constexpr float kGiveUpSeconds = 8;

    float restSeconds = 0;      ///< seconds the disabled car has rested so far
    float disabledSeconds = 0;  ///< seconds the car has been disabled so far

    /// One step of the watch: the seconds at rest after a step of `dt` seconds, or 0 when the
    /// car drives or moves.
    static float RestAfterStep(float rest, bool disabled, float speed, float dt);

    void FixedUpdate() override;

    static void Describe(Fields<StrandedCarWatch>& f) {
        f.add("restSeconds", &StrandedCarWatch::restSeconds)
            .add("disabledSeconds", &StrandedCarWatch::disabledSeconds);
    }
};

}  // namespace sc
