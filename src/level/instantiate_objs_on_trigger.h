#pragma once
// Creates a copy of each template under its placement point each time the car drives into the
// trigger.

#include <vector>

#include "core/base_component.h"
#include "level/car_passage.h"
#include "platform/engine/template.h"
#include "platform/engine/transform.h"

namespace sc {

class InstantiateObjsOnTrigger final : public BaseComponent {
public:
    std::vector<TemplateRef> Objects;
    std::vector<Ref<Transform>> ObjectsPos;  ///< one per template

    void OnTriggerEnter(Collider& other) override {
        if (!passage_.Enter(other)) return;
        for (size_t i = 0; i < Objects.size() && i < ObjectsPos.size(); ++i) {
            Transform* at = ObjectsPos[i].get();
            const Template* source = Objects[i].get();
            if (at && source) Instantiate(*source, at);
        }
    }
    void OnTriggerExit(Collider& other) override { passage_.Exit(other); }
    static void Describe(Fields<InstantiateObjsOnTrigger>& f) {
        f.add("Objects", &InstantiateObjsOnTrigger::Objects)
            .add("ObjectsPos", &InstantiateObjsOnTrigger::ObjectsPos);
    }

private:
    CarPassage passage_;
};

}  // namespace sc
