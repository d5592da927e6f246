// The wheel's suspension force for one grounded step.

#include <vector>

#include <gtest/gtest.h>

#include "vehicle/wheel.h"

namespace sc {
namespace {

constexpr float kSpring = 23000, kDamper = 2300, kRest = 0.6f, kMin = 0.4f, kDt = 0.02f;

Wheel::Contact At(float length, float last) {
    Wheel::Contact c;
    c.springLength = length;
    c.lastLength = last;
    c.pushUp = false;
    return c;
}

TEST(WheelSuspension, SpringAndDamperCases) {
    struct Case { const char* what; float length, last; float y; };
    // y = (k (rest - length) + damper (last - length) / dt) / 2.3, negative parts halved.
    for (const Case& c : std::vector<Case>{
             {"at rest and still", 0.6f, 0.6f, 0},
             {"compressed and still", 0.5f, 0.5f, 1000},
             {"compressing", 0.5f, 0.52f, 1000 + 1000},
             {"extended: pulls at half strength", 0.7f, 0.7f, -500},
             {"rebounding: pulls at half strength", 0.6f, 0.58f, -500}}) {
        const auto r = Wheel::Suspension(At(c.length, c.last), kSpring, kDamper, kRest, kMin, kDt);
        EXPECT_NEAR(r.force.y, c.y, 0.5f) << c.what;
        EXPECT_EQ(r.force.x, 0) << c.what;
        EXPECT_NEAR(r.force.z, 0, 1e-3f) << c.what;
        EXPECT_FALSE(r.bottomed) << c.what;
    }
}

TEST(WheelSuspension, BottomedOutSpringPushesHarder) {
    // Moving back: every part times max(1.1 |v|, 5) (on a car heavy enough for the boost to
    // stay below what stops it).
    Wheel::Contact c = At(kMin, kMin);
    c.bodyMass = 1e5f;
    c.wheelVelocity = Vec3(0, -10, -2);
    auto r = Wheel::Suspension(c, kSpring, kDamper, kRest, kMin, kDt);
    EXPECT_TRUE(r.bottomed);
    EXPECT_NEAR(r.force.y, 2000 * 11, 1) << "1.1 x 10 beats 5";
    c.wheelVelocity = Vec3(0, -1, -2);
    EXPECT_NEAR(Wheel::Suspension(c, kSpring, kDamper, kRest, kMin, kDt).force.y, 2000 * 5, 1);
    // Moving forward on ground that faces forward-up: the y part times 4.
    c.wheelVelocity = Vec3(0, 0, 3);
    c.normal = glm::normalize(Vec3(0, 1, 0.2f));
    EXPECT_NEAR(Wheel::Suspension(c, kSpring, kDamper, kRest, kMin, kDt).force.y, 8000, 1);
    c.normal = Vec3(0, 1, 0);
    EXPECT_NEAR(Wheel::Suspension(c, kSpring, kDamper, kRest, kMin, kDt).force.y, 2000, 1);
    // A bottomed wheel drives even in lift mode.
    c.pushUp = true;
    c.motorTorque = -1000;
    EXPECT_NEAR(Wheel::Suspension(c, kSpring, kDamper, kRest, kMin, kDt).force.z, 1000, 1e-2f);
}

TEST(WheelSuspension, TheBottomOutBoostOnlyStopsTheWheel) {
    struct Case { const char* what; float mass, closing; float y; };
    // The boost (x 11 here) removes at most the closing speed of the wheel's quarter of the car
    // in one step, and never less than the plain spring force (2000).
    for (const Case& k : std::vector<Case>{
             {"heavy car: the whole boost", 1e5f, 10, 2000 * 11},
             {"light car: what stops its quarter", 100, 10, 100.0f / 4 * 10 / kDt},
             {"wheel already rising: the plain spring", 1000, -10, 2000},
             {"unknown mass: the plain spring", 0, 10, 2000}}) {
        Wheel::Contact c = At(kMin, kMin);
        c.bodyMass = k.mass;
        c.wheelVelocity = Vec3(0, -k.closing, -0.1f);
        EXPECT_NEAR(Wheel::Suspension(c, kSpring, kDamper, kRest, kMin, kDt).force.y, k.y, 1)
            << k.what;
    }
}

TEST(WheelSuspension, DriveRunsAlongTheGround) {
    Wheel::Contact c = At(kRest, kRest);
    c.motorTorque = -30000;  // forward gas
    auto r = Wheel::Suspension(c, kSpring, kDamper, kRest, kMin, kDt);
    EXPECT_NEAR(r.force.z, 30000, 1e-2f) << "flat ground: straight along +z";
    EXPECT_NEAR(r.force.y, 0, 1e-2f);

    c.normal = Vec3(0, std::cos(0.3f), -std::sin(0.3f));  // uphill slope
    r = Wheel::Suspension(c, kSpring, kDamper, kRest, kMin, kDt);
    EXPECT_NEAR(r.force.z, 30000 * std::cos(0.3f), 1) << "along the slope";
    EXPECT_NEAR(r.force.y, 30000 * std::sin(0.3f), 1);

    c.pushUp = true;
    EXPECT_NEAR(glm::length(Wheel::Suspension(c, kSpring, kDamper, kRest, kMin, kDt).force), 0,
                1e-2f)
        << "in lift mode the wheel does not drive";
    c.pushUp = false;
    c.motorTorque = 0;
    EXPECT_NEAR(glm::length(Wheel::Suspension(c, kSpring, kDamper, kRest, kMin, kDt).force), 0,
                1e-2f)
        << "no gas: only the (here zero) suspension force";
}

}  // namespace
}  // namespace sc
