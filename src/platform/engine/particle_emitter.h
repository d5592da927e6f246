#pragma once
// A particle emitter's controls as the game sets them: playing or not, emission rates and start
// colour. Drawing the particles is the renderer's job; this holds what it draws from.

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace sc {

class ParticleEmitter final : public Component {
public:
    bool playOnAwake = false;   ///< starts playing when created
    float rateOverTime = 10;    ///< particles per second
    float rateOverDistance = 0; ///< particles per metre the emitter moves
    Color startColor{1, 1, 1, 1};

    bool isPlaying() const { return playing_; }
    /// Emitting new particles (stops at Stop; particles already out fade on their own).
    bool isEmitting() const { return playing_; }
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }

    void Awake() override { playing_ = playOnAwake; }

    static void Describe(Fields<ParticleEmitter>& f) {
        f.add("playOnAwake", &ParticleEmitter::playOnAwake)
            .add("rateOverTime", &ParticleEmitter::rateOverTime)
            .add("rateOverDistance", &ParticleEmitter::rateOverDistance)
            .add("startColor", &ParticleEmitter::startColor);
        f.op("Play", &ParticleEmitter::Play).op("Stop", &ParticleEmitter::Stop);
    }

private:
    bool playing_ = false;
};

}  // namespace sc
