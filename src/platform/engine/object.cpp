#include "platform/engine/object.h"

#include <deque>
#include <vector>

namespace sc {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// The object table. Freed slots wait in a queue, so a slot is not handed out again at once and a
// stale handle is caught by its generation long before it could wrap around.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: index 0 with generation 0 is none
    std::deque<uint32_t> free;

    ObjectId Add(Object* object) {
        uint32_t index;
        if (free.size() > 64) {
            index = free.front();
            free.pop_front();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back(Slot{});
        }
        slots[index].object = object;
        return ObjectId{index, slots[index].generation};
    }

    void Remove(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
        if (++slot.generation == 0) slot.generation = 1;
        free.push_back(id.index);
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() : id_(Table().Add(this)) {}

Object::~Object() { Invalidate(); }

bool Object::alive() const { return ResolveObject(id_) == this; }

void Object::Invalidate() {
    if (alive()) Table().Remove(id_);
}

Object* ResolveObject(ObjectId id) {
    const ObjectTable& table = Table();
    if (id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace sc
