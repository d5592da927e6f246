#pragma once
// A trigger volume that parks the car: the car controller is switched off and the body frozen
// where it is.

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class UserVehicleControl final : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

    static void Describe(Fields<UserVehicleControl>&) {}
};

}  // namespace sc
