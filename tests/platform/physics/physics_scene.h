#pragma once
// A small physics scene built in a few lines, and a component that records the physics
// callbacks it receives.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joint_break_listener.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace sc::test {

constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;

/// Records every physics callback as "Event other-name", and the last collision.
class Recorder final : public Component, public JointBreakListener {
public:
    std::vector<std::string> log;
    Collision last;
    void OnTriggerEnter(Collider& other) override { log.push_back("TriggerEnter " + other.name()); }
    void OnTriggerExit(Collider& other) override { log.push_back("TriggerExit " + other.name()); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("CollisionEnter " + c.collider->name());
        last = c;
    }
    void OnCollisionExit(const Collision& c) override {
        log.push_back("CollisionExit " + c.collider->name());
    }
    void OnJointBreak(float force) override { log.push_back("JointBreak " + std::to_string(force)); }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
};

struct PhysicsScene {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Current();

    /// A box object; with a mass it gets a Rigidbody.
    GameObject& Box(const std::string& name, Vec3 position, Vec3 size, float mass = 0) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        if (mass > 0) object.AddComponent<Rigidbody>().SetMass(mass);
        return object;
    }
    GameObject& Ball(const std::string& name, Vec3 position, float radius, float mass = 0) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        if (mass > 0) object.AddComponent<Rigidbody>().SetMass(mass);
        return object;
    }
    /// A static floor whose top is at y = 0.
    GameObject& Ground(float halfSize = 50) {
        return Box("Ground", Vec3(0, -0.5f, 0), Vec3(2 * halfSize, 1, 2 * halfSize));
    }
    /// Runs `steps` frames of one fixed step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(kDt);
    }
};

inline Rigidbody& Body(GameObject& object) { return *object.GetComponent<Rigidbody>(); }

}  // namespace sc::test
