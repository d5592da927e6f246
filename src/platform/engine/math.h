#pragma once
// Vectors, rotations, colours and scalar helpers with the numeric behaviour the game was tuned
// with. World axes: +z forward, +y up, +x right; all angles are in degrees.

#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sc {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Scalar helpers.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.401298e-45f;  ///< smallest positive float
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    /// a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    /// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    /// current moved toward target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    /// Shortest difference from current to target, in (-180, 180] degrees.
    static float DeltaAngle(float current, float target);
    /// t wrapped into [0, length).
    static float Repeat(float t, float length);
    /// t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    /// Equal within a relative tolerance of a millionth.
    static bool Approximately(float a, float b);
    /// Critically damped move of current toward target. velocity (units per second) is kept
    /// by the caller between calls; smoothTime and deltaTime in seconds; maxSpeed in units per
    /// second. A deltaTime of 0 (paused game) leaves current and velocity unchanged.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    /// 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value);
};

/// An RGBA colour, each channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, clear;
    friend bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

/// Channel-wise blend, t clamped to [0, 1].
Color Lerp(Color a, Color b, float t);

/// A position and a rotation together.
struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};

    Vec3 forward() const { return rotation * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation * Vec3(1, 0, 0); }
};

// Rotations.

/// Rotation by z degrees about z, then x about x, then y about y.
Quat Euler(Vec3 degrees);
/// The angles Euler() takes back, each in [0, 360). Near x = +-90 the roll folds into y and z is 0.
Vec3 ToEuler(Quat rotation);
/// Rotation that turns +z to forward and +y toward up. Zero forward gives the identity; an up
/// parallel to forward gives the shortest turn of +z onto forward.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
/// Shortest rotation that turns from onto to.
Quat FromToRotation(Vec3 from, Vec3 to);
/// Rotation by degrees about axis (right-handed); the identity for a zero axis.
Quat AngleAxis(float degrees, Vec3 axis);
Quat Inverse(Quat rotation);
/// Angle between two rotations, 0..180 degrees.
float Angle(Quat a, Quat b);
/// Normalised linear blend along the shorter way, t clamped to [0, 1].
Quat Lerp(Quat a, Quat b, float t);
/// Spherical blend along the shorter way, t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
/// from turned toward to by at most maxDegrees, never past it.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// Vectors.

/// Angle between two directions, 0..180 degrees; 0 when either is zero.
float Angle(Vec3 from, Vec3 to);
/// Angle from `from` to `to`, negative when the turn is clockwise seen along axis.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
float Magnitude(Vec3 v);
float SqrMagnitude(Vec3 v);
float Distance(Vec3 a, Vec3 b);
/// Unit vector along v, or zero when v is (nearly) zero.
Vec3 Normalized(Vec3 v);
/// v shortened to at most maxLength.
Vec3 ClampMagnitude(Vec3 v, float maxLength);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
/// current moved toward target by at most maxDistance, never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
/// Component of v along onNormal (any length); zero for a zero normal.
Vec3 Project(Vec3 v, Vec3 onNormal);
/// v with its component along planeNormal removed.
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
/// Mathf::SmoothDamp for points; never overshoots target.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime);

/// Matrix that scales, then rotates, then translates.
Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace sc
