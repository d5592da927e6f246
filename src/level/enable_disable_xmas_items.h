#pragma once
// Shows the Christmas decorations when the player chose the Christmas look for the car driven
// (preference "XmasThemeSelected_" + car index holds 1).

#include "core/base_component.h"

namespace sc {

class EnableDisableXmasItems final : public BaseComponent {
public:
    Ref<GameObject> ChristmasItems;

    void OnEnable() override;
    static void Describe(Fields<EnableDisableXmasItems>& f) {
        f.add("ChristmasItems", &EnableDisableXmasItems::ChristmasItems);
    }
};

}  // namespace sc
