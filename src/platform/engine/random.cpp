#include "platform/engine/random.h"

#include <cmath>

namespace sc {
namespace {

// The stream is xoshiro128**, seeded through splitmix64. Every result below is built from it
// with integer arithmetic, + - * / and sqrt only, which IEEE floats round the same everywhere.

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

Random::State Seeded(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x), b = SplitMix64(x);
    return {{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
             static_cast<uint32_t>(b >> 32)}};
}

uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

Random::State g_state = Seeded(0);

// Uniform integer in [0, n) without modulo bias (Lemire's multiply and reject).
uint32_t Below(uint32_t n, uint32_t (*next)()) {
    uint64_t m = static_cast<uint64_t>(next()) * n;
    auto low = static_cast<uint32_t>(m);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = static_cast<uint64_t>(next()) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

// Symmetric draw in [-1, 1].
float Signed() { return Random::value() * 2.0f - 1.0f; }

}  // namespace

uint32_t Random::Next() {
    auto& s = g_state.words;
    const uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

void Random::InitState(uint32_t seed) { g_state = Seeded(seed); }

Random::State Random::state() { return g_state; }

void Random::SetState(const State& state) {
    // An all-zero state would only ever give zeros.
    g_state = state == State{} ? Seeded(0) : state;
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + Below(span, Next));
    }
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(static_cast<int64_t>(min) - Below(span, Next));
}

float Random::Range(float min, float max) {
    const float t = value();
    // Measured from the nearer end, so that t = 0 and t = 1 give min and max exactly.
    return t < 0.5f ? min + (max - min) * t : max - (max - min) * (1.0f - t);
}

float Random::value() { return static_cast<float>(Next() >> 8) / 16777215.0f; }

Vec3 Random::insideUnitSphere() {
    for (;;) {
        const Vec3 p(Signed(), Signed(), Signed());
        if (SqrMagnitude(p) <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        const Vec3 p = insideUnitSphere();
        const float squared = SqrMagnitude(p);
        if (squared > 1e-6f) return p / std::sqrt(squared);
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        const Vec2 p(Signed(), Signed());
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

// Points uniform in the 4-ball, pushed onto its surface, are uniform rotations.
Quat Random::rotation() {
    for (;;) {
        const Quat q(Signed(), Signed(), Signed(), Signed());
        const float squared = glm::dot(q, q);
        if (squared <= 1.0f && squared > 1e-6f) return q / std::sqrt(squared);
    }
}

}  // namespace sc
