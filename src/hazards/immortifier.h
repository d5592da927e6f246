#pragma once
// Keeps its object alive across scene loads. A scene loaded again brings another copy of the
// object; the first one stays and the later copies remove themselves, so copies never pile up.

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class Immortifier final : public Component {
public:
    void Awake() override;

    static void Describe(Fields<Immortifier>&) {}
};

}  // namespace sc
