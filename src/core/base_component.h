#pragma once
// The common base of the game's components. A destroyed component lets go of everything its
// fields hold, so that what it referred to is released even while others still hold a handle to
// the component itself.

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class BaseComponent : public Component {
public:
    /// Empties every list and table of the registered fields and drops every reference field
    /// (objects, components, templates, events, assets). A type that overrides OnDestroy calls
    /// this at the end of its own.
    void OnDestroy() override;
};

}  // namespace sc
