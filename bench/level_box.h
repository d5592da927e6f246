#pragma once
// The benchmark level built on our layer: each box an object with a box collider.

#include <string>

#include "bench_level.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace sc::bench {

inline GameObject& LevelBox(const std::string& name, const Box& box) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(box.centre);
    object.AddComponent<BoxCollider>().SetSize(box.size);
    return object;
}

/// The benchmark level as a car drives it: the road tagged "Road", the crates as bodies and the
/// checkpoints as triggers.
inline void BuildDrivingLevel() {
    const Level level;
    for (const Box& b : level.track) LevelBox("Track", b).SetTag("Road");
    for (const Box& b : level.props)
        LevelBox("Crate", b).AddComponent<Rigidbody>().SetMass(kPropMass);
    for (const Box& b : level.triggers)
        LevelBox("Checkpoint", b).GetComponent<BoxCollider>()->SetIsTrigger(true);
}

}  // namespace sc::bench
