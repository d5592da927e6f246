/*
 * Simulates an emitter's particles on game time. While simulation is on and time advances, Update
 * ages and moves the live particles and drops the expired, and if the emitter is playing it turns
 * elapsed time and distance moved into a whole number for Emit, carrying the fraction over in
 * pending_. Enabled emitters are kept in one shared list that OnEnable and OnDisable maintain.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/render_quality.h"

namespace sc {
namespace {

constexpr float kGravity = 9.81f;
constexpr int kMostPerFrame = 1000;  // a huge jump in distance emits at most this many

std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

bool g_simulated = true;

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

void ParticleSystem::Play() {
    playing_ = true;
    // Forgets the last position, so ground covered while stopped emits nothing on the next Update.
    moved_ = false;
    played_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() { return Registry(); }

void ParticleSystem::SetSimulated(bool simulated) { g_simulated = simulated; }

void ParticleSystem::Awake() {
    // Mixes the id into the seed, so that emitters draw different streams.
    random_ ^= id().index * 2654435761u + id().generation;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { Registry().push_back(this); }

void ParticleSystem::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

float ParticleSystem::NextUnit() {
    // xorshift32: cheap, and apart from the game's random stream.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(random_ >> 8) / float(1u << 24);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0 || !g_simulated) return;
    const Vec3 gravity(0, -kGravity * Finite(gravityModifier, 0), 0);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Checked only after the live particles have moved, so they finish their flight after a Stop.
    if (!playing_) return;

    const Vec3 here = transform().position();
    const float moved = moved_ ? Distance(here, lastPosition_) : 0;
    lastPosition_ = here;
    moved_ = true;
    const float share = RenderQuality::Current().particleFraction;
    pending_ += share * (std::max(Finite(emissionRate, 0), 0.0f) * dt +
                         std::max(Finite(rateOverDistance, 0), 0.0f) * moved);
    // At full share, a rate of 10 and steps of 0.02 s add 0.2 each, so about every fifth frame
    // emits one.
    const int count = static_cast<int>(std::min(pending_, float(kMostPerFrame)));
    // Keeps only the fraction: whole particles beyond the cap are dropped, not owed to later
    // frames.
    pending_ = std::fmod(pending_, 1.0f);
    Emit(count);
    played_ += dt;
    // A hair of slack, so that ten steps of 0.02 s make a burst of 0.2 s.
    if (duration > 0 && played_ >= duration - 1e-4f) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    const int budget =
        std::max(0, static_cast<int>(maxParticles * RenderQuality::Current().particleFraction));
    // May go negative when the quality level drops: 200 at a quarter share is 50, so 60 live give
    // -10 and the loop does not run.
    count = std::min(count, budget - particleCount());
    const Vec3 origin = transform().position();
    const Quat rotation = transform().rotation();
    const float cone = Mathf::Clamp(Finite(spread, 0), 0.0f, 180.0f) * Mathf::Deg2Rad;
    for (int i = 0; i < count; ++i) {
        // A direction within the cone around up, uniform over the cap of the sphere.
        const float cosAngle = 1 - NextUnit() * (1 - std::cos(cone));
        // Rounding could push the difference just below zero, whose root is not a number.
        const float sinAngle = std::sqrt(std::max(0.0f, 1 - cosAngle * cosAngle));
        const float turn = NextUnit() * 2 * Mathf::PI;
        const Vec3 local(sinAngle * std::cos(turn), cosAngle, sinAngle * std::sin(turn));
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * Finite(startSpeed, 0);
        p.lifetime = std::max(Finite(startLifetime, 1), 0.01f);
        particles_.push_back(p);
    }
}

}  // namespace sc
