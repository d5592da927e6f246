/*
 * Implements the scalar, rotation and vector helpers on top of glm, converting between the degrees
 * callers use and the radians glm and the standard library expect. The functions hold no state;
 * the two SmoothDamp versions carry theirs in the caller's velocity. Inputs that would lead to a
 * division by zero or an acos outside its domain are mostly caught first and given a fixed result.
 * Conditions written as !(x > limit) also catch NaN, which a plain x <= limit would let through.
 */
#include "platform/engine/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace sc {
namespace {

constexpr float kQuatDotEpsilon = 0.000001f;  // Angle() of closer rotations reads 0
constexpr float kNormalizeEpsilon = 0.00001f;

// Degrees wrapped into [0, 360), also after rounding to float.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    else if (wrapped == 0) wrapped = 0;  // no "-0" in logs
    const auto result = static_cast<float>(wrapped);
    // A tiny negative angle such as -1e-9 wraps to just under 360, which rounds to 360.0f as a
    // float and must become 0.
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
    // Also works with a above b: for a = 10, b = 0 and value = 2.5 it gives -7.5 / -10 = 0.75.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // A negative maxDelta never passes this test, so it moves current away from target: from 5
    // toward 8 by -1 gives 4.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10, Repeat(-340, 360) gives 20; from 10 to 350 it gives 340, which becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length) {
    if (!(length > 0)) return 0.0f;
    // floor rounds toward minus infinity, so negative t wraps upward: -30 with length 360 gives
    // 330. The clamp and the next line catch rounding that would leave the range.
    const float wrapped = Clamp(t - std::floor(t / length) * length, 0.0f, length);
    return wrapped >= length ? 0.0f : wrapped;
}

float Mathf::PingPong(float t, float length) {
    // With t = 7 and length = 5, Repeat(7, 10) stays 7 and the result is 5 - |7 - 5| = 3.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    // The comparison is strict, so without the small absolute floor two zeros would count as
    // different.
    return std::fabs(b - a) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: at x = 1 it gives 1 / 2.715 = 0.3683 against
    // 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = target;
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when output has passed goal from either side, or current already equals goal and output
    // is not above it. Clearing velocity keeps the next call from carrying on past it.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

Color Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Quat Euler(Vec3 degrees) {
    const Vec3 radians = degrees * Mathf::Deg2Rad;
    // The rightmost factor acts first. ToEuler relies on this exact order, so the two must change
    // together.
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vec3(0, 0, 1));
}

// The rotation matrix of Euler() is Ry * Rx * Rz. Its row 1 gives x and the roll z; removing
// the roll leaves Ry * Rx, whose first column holds y alone, so y stays exact however close x
// comes to +-90 degrees.
Vec3 ToEuler(Quat rotation) {
    const glm::dquat q = glm::normalize(glm::dquat(rotation));
    const double m00 = 1 - 2 * (q.y * q.y + q.z * q.z), m01 = 2 * (q.x * q.y - q.w * q.z);
    const double m10 = 2 * (q.x * q.y + q.w * q.z), m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const double m12 = 2 * (q.y * q.z - q.w * q.x);
    const double m20 = 2 * (q.x * q.z - q.w * q.y), m21 = 2 * (q.y * q.z + q.w * q.x);

    // Never negative, so x comes out between -90 and 90 before wrapping. Other inputs return as an
    // equal rotation with different angles: (100, 0, 0) reads back as about (80, 180, 180).
    const double cosX = std::hypot(m10, m11);
    const double x = std::atan2(-m12, cosX);
    // With cosX this small, m10 and m11 are mostly rounding noise and give no usable roll.
    const double z = cosX > 1e-6 ? std::atan2(m10, m11) : 0.0;
    const double cz = std::cos(z), sz = std::sin(z);
    const double y = std::atan2(-(m20 * cz - m21 * sz), m00 * cz - m01 * sz);
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(x * toDegrees), WrapDegrees(y * toDegrees), WrapDegrees(z * toDegrees)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float length = glm::length(forward);
    if (!(length > kNormalizeEpsilon)) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / length;
    // up x forward gives +x for the default axes. The matrix columns r, u and f are where +x, +y
    // and +z end up.
    Vec3 r = glm::cross(up, f);
    const float rightLength = glm::length(r);
    // up is not normalised, so a very short one takes this path as well as a parallel one.
    if (!(rightLength > kNormalizeEpsilon)) return FromToRotation(Vec3(0, 0, 1), f);
    r /= rightLength;
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from), b = Normalized(to);
    if (a == Vec3(0) || b == Vec3(0)) return Quat(1, 0, 0, 0);
    const float d = glm::dot(a, b);
    if (d > 1.0f - kQuatDotEpsilon) return Quat(1, 0, 0, 0);
    // Opposite directions have a cross product near zero and so no axis of their own. Any
    // perpendicular one serves; the second choice covers a lying close to the x axis.
    if (d < -1.0f + kQuatDotEpsilon) {
        Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
        if (glm::length(axis) < 0.1f) axis = glm::cross(Vec3(0, 1, 0), a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    const Vec3 axis = glm::cross(a, b);
    // Since 1 + cos t and sin t are in the ratio of cos(t/2) to sin(t/2), normalising yields the
    // half-angle quaternion without trigonometry. At 90 degrees d is 0 and w becomes 0.7071, the
    // cosine of 45.
    return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const float length = glm::length(axis);
    if (!(length > kNormalizeEpsilon)) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / length);
}

Quat Inverse(Quat rotation) { return glm::inverse(rotation); }

float Angle(Quat a, Quat b) {
    // q and -q are the same rotation, hence fabs. The dot product is the cosine of half the angle,
    // hence the factor 2 below.
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - kQuatDotEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quat Lerp(Quat a, Quat b, float t) {
    t = Mathf::Clamp01(t);
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

Quat Slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also keeps the division below away from zero. For rotations 90 degrees apart and maxDegrees
    // 30, the slerp fraction is 1/3.
    if (angle == 0.0f) return to;
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

float Angle(Vec3 from, Vec3 to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    const float d = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // Sign(0) is 1, so parallel and opposite vectors give a non-negative angle.
    return Angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

float Magnitude(Vec3 v) { return std::sqrt(SqrMagnitude(v)); }

float SqrMagnitude(Vec3 v) { return glm::dot(v, v); }

float Distance(Vec3 a, Vec3 b) { return Magnitude(a - b); }

Vec3 Normalized(Vec3 v) {
    const float length = Magnitude(v);
    return length > kNormalizeEpsilon ? v / length : Vec3(0);
}

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
    const float squared = SqrMagnitude(v);
    if (squared > maxLength * maxLength) return v / std::sqrt(squared) * maxLength;
    return v;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 to = target - current;
    const float squared = SqrMagnitude(to);
    // The sign is tested because squaring hides it: -5 would otherwise reach anything within 5,
    // whereas it should move away from target.
    if (squared == 0.0f || (maxDistance >= 0.0f && squared <= maxDistance * maxDistance)) {
        return target;
    }
    return current + to / std::sqrt(squared) * maxDistance;
}

Vec3 Project(Vec3 v, Vec3 onNormal) {
    const float squared = SqrMagnitude(onNormal);
    if (squared < Mathf::Epsilon) return Vec3(0);
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (0, 2, 0) gives 8
    // / 4 = 2, so (0, 4, 0).
    return onNormal * (glm::dot(v, onNormal) / squared);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limits the length of the whole offset rather than each axis, so the direction is kept.
    const Vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vec3 goal = target;
    target = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = target + (change + temp) * decay;
    // Positive once output lies beyond goal in the direction of travel.
    if (glm::dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        velocity = Vec3(0);
    }
    return output;
}

Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale) {
    return glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) *
           glm::scale(Mat4(1), scale);
}

}  // namespace sc
