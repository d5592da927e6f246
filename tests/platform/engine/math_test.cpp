/*
 * Checks the vector, quaternion, scalar and color helpers against values worked out by hand.
 * Rotations are compared by what they do to axes or by the angle between them, since different
 * angles or quaternion signs can describe the same turn. Tables hold the cases that share one
 * check, and the edge cases include zero vectors, straight up and down, and blend factors outside
 * 0 to 1.
 */
#include "platform/engine/math.h"

#include <cmath>

#include <gtest/gtest.h>

namespace sc {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Three axes are needed, because a difference that turns about one axis leaves that axis in place.
// With the default the limit is 0.01 + 0.03 = 0.04 degrees. A quaternion and its negative pass as
// equal, since they turn the axes alike.
void ExpectSameRotation(Quat a, Quat b, float degrees = 0.01f) {
    // Angle() reads sub-0.16-degree differences as 0, so compare the turned axes instead.
    for (const Vec3 axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)})
        EXPECT_LT(Angle(a * axis, b * axis), degrees + 0.03f);
}

TEST(Rotation, EulerTurnsZThenXThenY) {
    struct Case {
        Vec3 euler, axis, expected;
    };
    // The last two rows tell the orders apart. For {90, 90, 0}, pitch takes up to forward and yaw
    // then takes forward to +x; with yaw first, up would end at +z. For {90, 0, 90}, roll takes up
    // to -x, which pitch leaves alone.
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right: forward to +x
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch 90: forward points down
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},  // roll 90: up to -x
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // x before y
        {{90, 0, 90}, {0, 1, 0}, {-1, 0, 0}}, // z before x
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Euler(c.euler) * c.axis, c.expected);
    }
}

TEST(Rotation, ToEulerRoundTripsIntoZeroTo360) {
    // Includes angles beyond one turn, pitch at and close to 90 and 270 where heading and roll
    // merge, and pairs such as {180, 0, 0} and {0, 180, 180} that are the same rotation.
    const Vec3 cases[] = {{0, 0, 0},       {10, 20, 30},      {-10, 370, -90}, {45, 135, 225},
                          {300, 200, 100}, {89.9f, 30, 10},   {90, 30, 0},     {-90, 0, 40},
                          {89.999f, 60, 20}, {270.01f, 5, 355}, {180, 0, 0},   {0, 180, 180}};
    for (const Vec3 degrees : cases) {
        SCOPED_TRACE(testing::Message() << degrees.x << "," << degrees.y << "," << degrees.z);
        const Vec3 back = ToEuler(Euler(degrees));
        for (int i = 0; i < 3; ++i) {
            // signbit also rejects -0.0, which a comparison with zero would let through.
            EXPECT_FALSE(std::signbit(back[i]));
            // A tiny negative angle plus 360 rounds to exactly 360 in float, so the upper limit
            // needs its own check.
            EXPECT_LT(back[i], 360.0f);
        }
        // Rotations are compared rather than angles, because the angles that come back may be
        // another valid triple.
        ExpectSameRotation(Euler(back), Euler(degrees));
    }
}

TEST(Rotation, ToEulerGivesTheSimplestAngles) {
    struct Case {
        Vec3 in, out;
    };
    // Out-of-range angles wrap by 360: -10 becomes 350 and 370 becomes 10. Looking down, the
    // heading is 50 - 20 = 30; looking up it is 50 + 20 = 70.
    const Case cases[] = {
        {{-10, 370, -90}, {350, 10, 270}},
        {{90, 0, 0}, {90, 0, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        // Straight down or up, roll and heading are one turn: it all goes to the heading.
        {{90, 50, 20}, {90, 30, 0}},
        {{-90, 50, 20}, {270, 70, 0}},
    };
    for (const auto& c : cases) ExpectNear(ToEuler(Euler(c.in)), c.out, 1e-2f);
}

TEST(Rotation, LookRotation) {
    struct Case {
        Vec3 forward, up;
    };
    // In the last two cases forward is parallel to up, so up gives no sideways direction; the loop
    // then checks just the forward axis.
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},  {{0, 0, -3}, {0, 1, 0}}, {{1, 1, 1}, {0, 1, 0}},
                          {{0, 0, 1}, {1, 0, 0}},  {{0, 1, 0}, {0, 1, 0}},  {{0, -2, 0}, {0, 1, 0}}};
    for (const auto& c : cases) {
        const Quat q = LookRotation(c.forward, c.up);
        ExpectNear(q * Vec3(0, 0, 1), Normalized(c.forward));
        const Vec3 up = q * Vec3(0, 1, 0);
        // The cross product is zero exactly when the two are parallel, and then there is no lean
        // to check.
        if (glm::length(glm::cross(c.up, c.forward)) > 0) {
            EXPECT_GT(glm::dot(up, c.up), 0.0f);  // leans toward the requested up
            EXPECT_NEAR(glm::dot(q * Vec3(1, 0, 0), c.up), 0.0f, 1e-5f);  // right is level
        }
    }
    // A zero forward gives the identity, whose w comes first in the constructor.
    ExpectSameRotation(LookRotation({0, 0, 0}), Quat(1, 0, 0, 0));
    ExpectSameRotation(LookRotation({1, 0, 0}), Euler({0, 90, 0}));
}

TEST(Rotation, AnglesAndBlends) {
    const Quat a = Euler({0, 0, 0}), b = Euler({0, 90, 0});
    EXPECT_NEAR(Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(b, Quat(-b.w, -b.x, -b.y, -b.z)), 0.0f, 1e-3f);  // same rotation, other sign
    EXPECT_NEAR(Angle(Lerp(a, b, 0.5f), a), 45.0f, 1e-3f);
    EXPECT_NEAR(Angle(Slerp(a, b, 0.25f), a), 22.5f, 1e-3f);
    EXPECT_NEAR(Angle(Slerp(a, b, 2.0f), b), 0.0f, 1e-3f);    // t clamped
    EXPECT_NEAR(Angle(Lerp(a, b, -1.0f), a), 0.0f, 1e-3f);
    // The negated b is the same rotation, so halfway is still 45 degrees; blending without
    // flipping the sign would go the long way round.
    EXPECT_NEAR(Angle(Slerp(a, Quat(-b.w, -b.x, -b.y, -b.z), 0.5f), a), 45.0f, 1e-3f);  // short way
    EXPECT_NEAR(Angle(RotateTowards(a, b, 30.0f), a), 30.0f, 1e-3f);
    EXPECT_NEAR(Angle(RotateTowards(a, b, 200.0f), b), 0.0f, 1e-3f);  // never past the target
    // The axis need not have unit length, and a zero axis gives no turn at all.
    ExpectSameRotation(AngleAxis(90, {0, 2, 0}), b);
    ExpectSameRotation(AngleAxis(90, {0, 0, 0}), a);
    ExpectSameRotation(Inverse(b) * b, a);
    // Opposite vectors have a zero cross product, so the turning axis must come from elsewhere.
    // Any perpendicular axis will do, and so just the result is checked.
    ExpectNear(FromToRotation({0, 0, 1}, {0, 0, -1}) * Vec3(0, 0, 1), {0, 0, -1});
    ExpectNear(FromToRotation({1, 0, 0}, {0, 3, 0}) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST(Vectors, AnglesAndDistances) {
    EXPECT_NEAR(Angle(Vec3(1, 0, 0), Vec3(0, 0, 5)), 90.0f, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0 instead of NaN.
    EXPECT_EQ(Angle(Vec3(0), Vec3(1, 0, 0)), 0.0f);
    // Seen from above (+y), turning from forward (+z) to right (+x) is positive.
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ(Magnitude({3, 4, 0}), 5.0f);
    // Vectors this short become zero rather than being scaled up to unit length.
    ExpectNear(Normalized({0, 0, 1e-7f}), {0, 0, 0});
    ExpectNear(Normalized({0, 3, 4}), {0, 0.6f, 0.8f});
    // Length 5 is cut to 1 with the direction kept; the next vector has length 0.5 and stays as it
    // is.
    ExpectNear(ClampMagnitude({0, 3, 4}, 1), {0, 0.6f, 0.8f});
    ExpectNear(ClampMagnitude({0, 0.3f, 0.4f}, 1), {0, 0.3f, 0.4f});
    ExpectNear(Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0});
    // Projecting on a zero vector would divide by its squared length, so the result must be zero.
    ExpectNear(Project({2, 3, 4}, {0, 0, 0}), {0, 0, 0});
    ExpectNear(ProjectOnPlane({2, 3, 4}, {0, 5, 0}), {2, 0, 4});
    ExpectNear(Lerp(Vec3(0), Vec3(10), 1.5f), Vec3(10));
    ExpectNear(LerpUnclamped(Vec3(0), Vec3(10), 1.5f), Vec3(15));
    ExpectNear(MoveTowards(Vec3(0), {10, 0, 0}, 3), {3, 0, 0});
    ExpectNear(MoveTowards(Vec3(0), {2, 0, 0}, 3), {2, 0, 0});
    // Scale, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then
    // (3, 2, 3).
    ExpectNear(TRS({1, 2, 3}, Euler({0, 90, 0}), Vec3(2)) * glm::vec4(0, 0, 1, 1), {3, 2, 3});
}

TEST(Scalars, UnitySemantics) {
    struct Case {
        const char* what;
        float actual, expected;
    };
    // DeltaAngle wraps 340 to 340 - 360 = -20, while a half turn stays +180. Repeat of -1e-9 would
    // round to 360 itself, outside the range, so 0 is expected. PingPong with length 3 has a
    // period of 6: 4 falls back to 2, and 7 has started again at 1.
    const Case cases[] = {
        {"Clamp", Mathf::Clamp(5.0f, 0.0f, 3.0f), 3},
        {"Clamp01", Mathf::Clamp01(-2), 0},
        {"Lerp clamps", Mathf::Lerp(0, 10, 2), 10},
        {"LerpUnclamped", Mathf::LerpUnclamped(0, 10, 2), 20},
        {"InverseLerp", Mathf::InverseLerp(10, 20, 15), 0.5f},
        {"InverseLerp a == b", Mathf::InverseLerp(3, 3, 3), 0},
        {"MoveTowards", Mathf::MoveTowards(0, -10, 4), -4},
        {"MoveTowards arrives", Mathf::MoveTowards(0, 1, 4), 1},
        {"DeltaAngle wraps", Mathf::DeltaAngle(1080, 90), 90},
        {"DeltaAngle short way", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle half turn", Mathf::DeltaAngle(0, 180), 180},
        {"Repeat negative", Mathf::Repeat(-1, 3), 2},
        {"Repeat tiny negative", Mathf::Repeat(-1e-9f, 360), 0},
        {"Repeat zero length", Mathf::Repeat(5, 0), 0},
        {"PingPong", Mathf::PingPong(4, 3), 2},
        {"PingPong rising", Mathf::PingPong(7, 3), 1},
        {"Sign zero", Mathf::Sign(0), 1},
        {"Sign negative", Mathf::Sign(-0.5f), -1},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    // The sum rounds to the float next to 1, so exact equality would fail here.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(180 * Mathf::Deg2Rad, Mathf::PI);
}

TEST(Scalars, SmoothDampSettlesWithoutOvershoot) {
    // SmoothDamp updates the velocity through its argument, so the same variable must be passed in
    // each frame.
    float value = 0, velocity = 0;
    Vec3 point(0), pointVelocity(0);
    // 300 frames of 1/60 s make 5 s, long against the smoothing time of 0.3 s.
    for (int frame = 0; frame < 300; ++frame) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1 / 60.0f);
        point = SmoothDamp(point, {10, 0, 0}, pointVelocity, 0.3f, Mathf::Infinity, 1 / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_LE(point.x, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(point.x, value, 1e-3f);

    float limited = 0, limitedVelocity = 0;
    limited = Mathf::SmoothDamp(limited, 100, limitedVelocity, 0.1f, 5, 0.1f);
    // At most 5 units per second for 0.1 s: the step is 0.5 at most, however far the target is.
    EXPECT_LE(limited, 5 * 0.1f + 1e-4f);  // maxSpeed caps the step

    // A paused game (no time passing) at the target keeps a usable velocity.
    float settled = 10, settledVelocity = 0;
    // A velocity computed as distance over time would be 0 / 0 here, and the NaN would spoil later
    // frames.
    EXPECT_EQ(Mathf::SmoothDamp(settled, 10, settledVelocity, 0.3f, Mathf::Infinity, 0), 10.0f);
    EXPECT_EQ(settledVelocity, 0.0f);
}

TEST(Colors, NamedAndBlended) {
    EXPECT_EQ(Lerp(Color::black, Color::white, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    // The factor 3 is clamped to 1, so red is reached exactly, alpha included.
    EXPECT_EQ(Lerp(Color::clear, Color::red, 3), Color::red);
}

}  // namespace
}  // namespace sc
