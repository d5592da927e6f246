/*
 * Checks the world behind the bodies: its repeatability, its lifetime and its gravity. RunPile
 * builds a scene from a seed, steps it and reduces it to one hash, so two runs compare as two
 * numbers. The lifetime test uses a bare Engine instead of a PhysicsScene, because it must see the
 * moment before a world exists.
 */
#include "platform/physics/physics_world.h"

#include <random>

#include "physics_scene.h"
#include "platform/physics/body_state_hash.h"

namespace sc::test {
namespace {

// A pile of random crates dropped on the ground, stepped, and hashed.
uint64_t RunPile(uint32_t seed, int steps) {
    PhysicsScene scene;
    scene.Ground();
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> spread(-2, 2);
    for (int i = 0; i < 30; ++i) {
        // Sizes cycle through 0.6, 0.7 and 0.8 m and masses through 1 to 4.
        GameObject& crate = scene.Box("Crate", Vec3(spread(random), 1 + i * 0.8f, spread(random)),
                                      Vec3(0.6f + 0.1f * (i % 3)), 1 + i % 4);
        crate.transform().SetEulerAngles(Vec3(spread(random) * 20, spread(random) * 20, 0));
    }
    scene.Step(steps);
    return BodyStateHash();
}

TEST(PhysicsWorldTest, SameSceneAndSeedGiveTheSameStates) {
    const uint64_t first = RunPile(7, 150);
    EXPECT_EQ(RunPile(7, 150), first);
    EXPECT_NE(RunPile(8, 150), first);
}

TEST(PhysicsWorldTest, OneWorldPerEngineGoneWithIt) {
    {
        Engine engine;
        // Find returns null until Current has made the world.
        EXPECT_EQ(PhysicsWorld::Find(), nullptr);
        PhysicsWorld& world = PhysicsWorld::Current();
        EXPECT_EQ(&PhysicsWorld::Current(), &world);
        GameObject::Create("Box").AddComponent<BoxCollider>();
    }
    EXPECT_EQ(PhysicsWorld::Find(), nullptr);
    // With no world left, a query is a miss.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0)));
}

TEST(PhysicsWorldTest, GravityCanChange) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene.Ball("Ball", Vec3(0), 0.5f, 1));
    Physics::SetGravity(Vec3(0, 0, -2));
    scene.Step(10);
    EXPECT_NEAR(body.velocity().z, -2 * 10 * kDt, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 0, 1e-6f);
}

}  // namespace
}  // namespace sc::test
