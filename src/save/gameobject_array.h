#pragma once
// The level templates of one environment, in level order (the game manager's, not saved).

#include <vector>

#include "platform/engine/fields.h"
#include "platform/engine/template.h"

namespace sc {

struct GameobjectArray {
    std::vector<TemplateRef> ObjectItem;  ///< "template:levels/..." per level, first level first

    static void Describe(Fields<GameobjectArray>& f) {
        f.add("ObjectItem", &GameobjectArray::ObjectItem);
    }
};

}  // namespace sc
