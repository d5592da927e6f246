/*
 * Lets the first object of each name survive scene loads and destroys later ones as they awake.
 * Objects are matched by name alone, so two different objects sharing a name count as copies.
 */
#include "hazards/immortifier.h"

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

// The objects kept so far; handles of destroyed ones read null.
std::vector<Ref<Immortifier>>& Kept() {
    static std::vector<Ref<Immortifier>> kept;
    return kept;
}

}  // namespace

void Immortifier::Awake() {
    std::vector<Ref<Immortifier>>& kept = Kept();
    // Dropping dead handles first lets an object return after its kept namesake was destroyed, and
    // keeps the name comparison below from reading a null handle.
    std::erase_if(kept, [](const Ref<Immortifier>& ref) { return !ref; });
    for (const Ref<Immortifier>& other : kept)
        if (other->name() == name()) {
            Log::Info("Immortifier: {0} is kept already; the new copy goes", name());
            Destroy(gameObject());
            return;
        }
    kept.emplace_back(this);
    DontDestroyOnLoad(gameObject());
}

}  // namespace sc
