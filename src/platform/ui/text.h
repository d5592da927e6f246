#pragma once
// A line of text on the screen, drawn in its RectTransform: the model the UI renderer draws.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

enum class TextAlignment { Left, Center, Right };
SC_ENUM_NAMES(TextAlignment, Left, Center, Right)

class Text final : public Component {
public:
    std::string text;     ///< what is shown
    float fontSize = 36;  ///< reference pixels, scaled with the canvas
    Color color = Color::white;
    TextAlignment alignment = TextAlignment::Center;  ///< across; always centred up and down
    bool raycastTarget = false;  ///< takes pointers, so that it covers what lies below

    static void Describe(Fields<Text>& f) {
        f.add("text", &Text::text).add("fontSize", &Text::fontSize).add("color", &Text::color);
        f.add("alignment", &Text::alignment).add("raycastTarget", &Text::raycastTarget);
    }
};

}  // namespace sc
