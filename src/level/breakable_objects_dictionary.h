#pragma once
// The template each kind of breakable prop is re-created from after a respawn, per level.

#include "level/prop_type.h"
#include "platform/engine/template.h"
#include "save/serializable_dictionary.h"

namespace sc {

using BreakableObjectsDictionary = SerializableDictionary<PropType, TemplateRef>;

}  // namespace sc
