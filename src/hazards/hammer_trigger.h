#pragma once
// A trigger volume that drops a Vertical hammer when the car drives into it.

#include "core/base_component.h"

namespace sc {

class Hammer;

class HammerTrigger final : public BaseComponent {
public:
    Ref<Hammer> hammer;  ///< the hammer to drop

    void OnTriggerEnter(Collider& other) override;

    static void Describe(Fields<HammerTrigger>& f);
};

}  // namespace sc
