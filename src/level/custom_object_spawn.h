#pragma once
// Creates a copy of a template at a spawn point (or at itself) each time the car drives into
// the trigger.

#include "core/base_component.h"
#include "level/car_passage.h"
#include "platform/engine/template.h"
#include "platform/engine/transform.h"

namespace sc {

class CustomObjectSpawn final : public BaseComponent {
public:
    TemplateRef prefebSpawn;
    Ref<Transform> spawnPoint;  ///< optional

    void OnTriggerEnter(Collider& other) override {
        if (!passage_.Enter(other)) return;
        const Transform& at = spawnPoint ? *spawnPoint.get() : transform();
        Instantiate(prefebSpawn, at.position(), at.rotation());
    }
    void OnTriggerExit(Collider& other) override { passage_.Exit(other); }
    static void Describe(Fields<CustomObjectSpawn>& f) {
        f.add("prefebSpawn", &CustomObjectSpawn::prefebSpawn)
            .add("spawnPoint", &CustomObjectSpawn::spawnPoint);
    }

private:
    CarPassage passage_;
};

}  // namespace sc
