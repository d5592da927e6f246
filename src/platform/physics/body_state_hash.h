#pragma once
// A fingerprint of the simulation, for determinism checks and replays.

#include <cstdint>

namespace sc {

/// FNV-1a hash of every live rigid body's position, rotation, velocity and angular velocity,
/// in object creation order. Equal runs give equal hashes, bit for bit.
uint64_t BodyStateHash();

class Rigidbody;
/// The same hash of one body's position, rotation, velocity and angular velocity.
uint64_t BodyStateHash(const Rigidbody& body);

}  // namespace sc
