#pragma once
// An emitter of small round billboards (dust, sparks, exhaust, coin glitter). It emits
// emissionRate particles a second, and rateOverDistance more for each metre its object moves,
// in a cone of `spread` degrees around its up axis; each lives startLifetime seconds of game
// time, flies at startSpeed, falls with gravityModifier and fades out. The quality level scales
// both rates and the particle budget. Particles simulate on game time, so a paused game holds
// them, and draw from their own random stream, so they never change the game's.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

struct Particle {
    Vec3 position{0};    ///< world, metres
    Vec3 velocity{0};    ///< metres per second
    float age = 0;       ///< seconds
    float lifetime = 1;  ///< seconds
};

class ParticleSystem final : public Component {
public:
    bool playOnAwake = true;
    float emissionRate = 10;     ///< particles per second
    float duration = 0;          ///< seconds a Play emits for, a burst; 0 emits until Stop
    float rateOverDistance = 0;  ///< particles per metre moved
    float startLifetime = 1;     ///< seconds
    float startSpeed = 2;        ///< metres per second
    float startSize = 0.5f;      ///< metres across
    Color startColor = Color::white;
    float gravityModifier = 0;  ///< of 9.81 m/s² downward
    float spread = 25;          ///< degrees from the up axis
    int maxParticles = 200;     ///< before the quality level's share

    /// Starts emitting.
    void Play();
    /// Stops emitting; live particles fade out as usual.
    void Stop();
    /// Removes every live particle.
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    void SetEmissionRate(float rate) { emissionRate = rate; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    /// Enabled emitters on active objects.
    static const std::vector<ParticleSystem*>& Enabled();
    /// Whether emitters move and emit particles; a run that never draws turns it off, which
    /// changes nothing else (particles have their own random streams).
    static void SetSimulated(bool simulated);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(Fields<ParticleSystem>& f) {
        f.add("playOnAwake", &ParticleSystem::playOnAwake)
            .add("emissionRate", &ParticleSystem::emissionRate)
            .add("duration", &ParticleSystem::duration);
        f.add("rateOverDistance", &ParticleSystem::rateOverDistance);
        f.add("startLifetime", &ParticleSystem::startLifetime)
            .add("startSpeed", &ParticleSystem::startSpeed);
        f.add("startSize", &ParticleSystem::startSize)
            .add("startColor", &ParticleSystem::startColor);
        f.add("gravityModifier", &ParticleSystem::gravityModifier)
            .add("spread", &ParticleSystem::spread);
        f.add("maxParticles", &ParticleSystem::maxParticles);
        f.op("Play", &ParticleSystem::Play).op("Stop", &ParticleSystem::Stop);
    }

private:
    void Emit(int count);
    float NextUnit();  // 0..1 from this emitter's own stream

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool moved_ = false;  // lastPosition_ is set
    Vec3 lastPosition_{0};
    float pending_ = 0;  // fractional particles owed
    float played_ = 0;   // seconds since Play, for a burst's duration
    uint32_t random_ = 0x9E3779B9u;
};

}  // namespace sc
