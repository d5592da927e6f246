/*
 * Runs particle emitters through fixed engine frames and counts what is alive, covering emission
 * by time and by distance, the quality level's share, stopping, pausing and bursts. MakeEmitter
 * builds an emitter whose particles outlast the runs, and Run steps the engine at 50 frames a
 * second. Tests that need particles to die shorten the lifetime themselves.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render_settings.h"
#include "platform/render/particle_system.h"

namespace sc {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The quality level is static and outlives the fixture, so a changed level would reach later
    // tests.
    ~ParticleSystemTest() override { QualitySettings::SetQualityLevel(2); }
    ParticleSystem& MakeEmitter(float rate, float perMetre) {
        ParticleSystem& p = GameObject::Create("Dust").AddComponent<ParticleSystem>();
        p.emissionRate = rate;
        p.rateOverDistance = perMetre;
        p.startLifetime = 100;
        p.maxParticles = 1000;
        return p;
    }
    void Run(float seconds) {
        // Adding a half before the cut to int rounds to the nearest frame, so 0.2 s gives 10
        // frames even if the float product falls just short.
        for (int i = 0; i < int(seconds * 50 + 0.5f); ++i) engine.Frame(0.02);
    }
    Engine engine;
};

TEST_F(ParticleSystemTest, EmissionFollowsTheRateAndTheQualityLevelsShare) {
    const struct {
        int quality;
        int expected;
    } cases[] = {{2, 100}, {1, 50}, {0, 25}};
    for (const auto& c : cases) {
        QualitySettings::SetQualityLevel(c.quality);
        ParticleSystem& p = MakeEmitter(50, 0);
        Run(2);
        EXPECT_NEAR(p.particleCount(), c.expected, 2) << "quality " << c.quality;
        p.Clear();
        p.maxParticles = 40;
        Run(2);
        // The cap of 40 becomes 40, 20 and 10, each below what 2 s would emit, so it is the cap
        // that decides.
        EXPECT_EQ(p.particleCount(), int(40 * (c.expected / 100.0f))) << "the budget shares too";
        Destroy(p.gameObject());
    }
}

TEST_F(ParticleSystemTest, MovingEmitsPerMetreAndStopEndsEmissionWhileParticlesLiveOut) {
    ParticleSystem& p = MakeEmitter(0, 2);
    Run(0.2f);
    EXPECT_EQ(p.particleCount(), 0);
    for (int i = 1; i <= 10; ++i) {
        p.transform().SetPosition(Vec3(0, 0, i));
        engine.Frame(0.02);
    }
    EXPECT_NEAR(p.particleCount(), 20, 1) << "two a metre over ten metres";
    // At the later check the oldest particle is about 0.2 + 0.1 = 0.3 s old, under the 0.5 s
    // lifetime; another second outlasts them all.
    p.startLifetime = 0.5f;
    p.Clear();
    p.emissionRate = 100;
    Run(0.2f);
    p.Stop();
    const int alive = p.particleCount();
    EXPECT_GT(alive, 0);
    Run(0.1f);
    EXPECT_EQ(p.particleCount(), alive) << "none new, none old enough to go";
    Run(1);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, APausedGameHoldsItsParticles) {
    ParticleSystem& p = MakeEmitter(100, 0);
    p.startLifetime = 0.5f;
    Run(0.2f);
    const int alive = p.particleCount();
    const Vec3 where = p.particles().front().position;
    Time::SetTimeScale(0);
    // Without the pause, 2 s would replace every particle, as each lives 0.5 s.
    Run(2);
    Time::SetTimeScale(1);
    EXPECT_EQ(p.particleCount(), alive);
    EXPECT_EQ(p.particles().front().position, where);
}

TEST_F(ParticleSystemTest, ABurstEmitsForItsDurationAndAgainAtTheNextPlay) {
    ParticleSystem& p = MakeEmitter(100, 0);
    p.duration = 0.2f;
    Run(1);
    EXPECT_NEAR(p.particleCount(), 20, 1) << "a fifth of a second at 100 a second";
    EXPECT_FALSE(p.isPlaying());
    p.Play();
    Run(1);
    // The first 20 live for 100 s, so the second burst adds to them.
    EXPECT_NEAR(p.particleCount(), 40, 2);
}

}  // namespace
}  // namespace sc
