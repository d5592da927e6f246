#pragma once
// One box of the benchmark level built on our layer: an object with a box collider.

#include <string>

#include "bench_level.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"

namespace sc::bench {

inline GameObject& LevelBox(const std::string& name, const Box& box) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(box.centre);
    object.AddComponent<BoxCollider>().SetSize(box.size);
    return object;
}

}  // namespace sc::bench
