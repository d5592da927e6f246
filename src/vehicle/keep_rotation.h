#pragma once
// Holds its object's world rotation while the parent moves (a flag that stays upright).

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace sc {

class KeepRotation final : public Component {
public:
    Quat OldQuaternion{1, 0, 0, 0};  ///< the world rotation captured at start

    void Start() override;
    void LateUpdate() override;

    static void Describe(Fields<KeepRotation>&) {}
};

}  // namespace sc
