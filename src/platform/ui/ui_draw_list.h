#pragma once
// What the UI looks like this frame, as a flat list of drawing commands in back-to-front
// order: the renderer turns it into Dear ImGui draw lists. Built from every enabled canvas.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/text.h"
#include "platform/ui/texture.h"
#include "platform/ui/ui_rect.h"

namespace sc {

struct UiDrawCommand {
    enum class Kind { Image, Text, PushClip, PopClip };
    Kind kind = Kind::Image;
    UiRect rect;  ///< screen pixels: the image, the text's box or the clip
    Color color = Color::white;
    const Texture* texture = nullptr;  ///< images: null for a plain rectangle
    Vec2 uvMin{0}, uvMax{1};           ///< images: the part of the texture shown (fills cut it)
    std::string text;                  ///< texts
    float fontSize = 0;                ///< texts: screen pixels
    TextAlignment alignment = TextAlignment::Center;
};

/// The commands of every enabled canvas, lowest sortingOrder first.
std::vector<UiDrawCommand> BuildUiDrawList();

/// Where in `commands` the last opaque plain rectangle over the whole screen of `size` pixels
/// stands, outside every clip (a fade at full black, a loading screen): nothing drawn before it
/// shows. Nothing when no command covers the screen.
std::optional<size_t> LastScreenCover(const std::vector<UiDrawCommand>& commands, Vec2 size);

}  // namespace sc
