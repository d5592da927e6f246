#pragma once
// A line of text on the screen: the model the UI renderer draws.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class Text final : public Component {
public:
    std::string text;  ///< what is shown

    static void Describe(Fields<Text>& f) { f.add("text", &Text::text); }
};

}  // namespace sc
