/*
 * Walks a destroyed component's registered fields and has each field's codec release its value; an
 * unregistered type is left alone.
 */
#include "core/base_component.h"

#include "platform/engine/component_type.h"
#include "platform/engine/field_codec.h"

namespace sc {

void BaseComponent::OnDestroy() {
    const ComponentType* registered = type();
    if (!registered) return;
    void* self = registered->self(*this);
    for (const FieldInfo& field : registered->fields) field.codec->Release(field.address(self));
}

}  // namespace sc
