#include "platform/physics/physics_world.h"

#include <cstring>
#include <random>

#include "physics_scene.h"

namespace sc::test {
namespace {

uint64_t Mix(uint64_t hash, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (hash ^ bits) * 1099511628211ull;  // FNV-1a over the float bits
}

// A pile of random crates dropped on the ground, stepped, and hashed.
uint64_t RunPile(uint32_t seed, int steps) {
    PhysicsScene scene;
    scene.Ground();
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> spread(-2, 2);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 30; ++i) {
        GameObject& crate = scene.Box("Crate", Vec3(spread(random), 1 + i * 0.8f, spread(random)),
                                      Vec3(0.6f + 0.1f * (i % 3)), 1 + i % 4);
        crate.transform().SetEulerAngles(Vec3(spread(random) * 20, spread(random) * 20, 0));
        bodies.push_back(&Body(crate));
    }
    scene.Step(steps);
    uint64_t hash = 14695981039346656037ull;
    for (Rigidbody* body : bodies) {
        const Vec3 p = body->position(), v = body->velocity(), w = body->angularVelocity();
        const Quat q = body->rotation();
        for (float f : {p.x, p.y, p.z, v.x, v.y, v.z, w.x, w.y, w.z, q.w, q.x, q.y, q.z})
            hash = Mix(hash, f);
    }
    return hash;
}

TEST(PhysicsWorldTest, SameSceneAndSeedGiveTheSameStates) {
    const uint64_t first = RunPile(7, 150);
    EXPECT_EQ(RunPile(7, 150), first);
    EXPECT_NE(RunPile(8, 150), first);
}

TEST(PhysicsWorldTest, OneWorldPerEngineGoneWithIt) {
    {
        Engine engine;
        EXPECT_EQ(PhysicsWorld::Find(), nullptr);
        PhysicsWorld& world = PhysicsWorld::Current();
        EXPECT_EQ(&PhysicsWorld::Current(), &world);
        GameObject::Create("Box").AddComponent<BoxCollider>();
    }
    EXPECT_EQ(PhysicsWorld::Find(), nullptr);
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
