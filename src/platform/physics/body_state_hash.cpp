/*
 * Folds the raw float bits of body motion into one running 64-bit value, so the order of objects,
 * and of bodies on one object, affects the result.
 */
#include "platform/physics/body_state_hash.h"

#include <cstring>

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

namespace sc {
namespace {

struct Fnv1a {
    uint64_t value = 1469598103934665603ull;
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void Add(Vec3 v) { Add(&v[0], sizeof(float) * 3); }
    // Copied out by name, so the hashed order is x, y, z, w however Quat lays out its members.
    void Add(Quat q) {
        const float parts[4] = {q.x, q.y, q.z, q.w};
        Add(parts, sizeof(parts));
    }
    void Add(const Rigidbody& body) {
        Add(body.position());
        Add(body.rotation());
        Add(body.velocity());
        Add(body.angularVelocity());
    }
};

}  // namespace

uint64_t BodyStateHash() {
    Fnv1a hash;
    for (const auto& object : Engine::Current().Objects()) {
        // Empty slots and dead objects add nothing; with no bodies the result is the starting
        // value.
        if (!object || !object->alive()) continue;
        for (Rigidbody* body : object->GetComponents<Rigidbody>()) hash.Add(*body);
    }
    return hash.value;
}

uint64_t BodyStateHash(const Rigidbody& body) {
    Fnv1a hash;
    hash.Add(body);
    return hash.value;
}

}  // namespace sc
