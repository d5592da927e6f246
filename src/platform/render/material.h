#pragma once
// How a surface looks: a colour and an optional texture, read from a material file
//   { "color": [0.8, 0.1, 0.1], "texture": "textures/road.png" }
// named by renderers as "asset:materials/red.json". A texture that is missing or does not
// decode is logged and the material is drawn in its plain colour.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/ui/texture.h"

namespace sc {

struct Material {
    Color color = Color::white;
    std::shared_ptr<const Texture> texture;  ///< null: the plain colour
    std::string texturePath;                 ///< as the file named it

    /// Reads a material file; null (logged) when it is not a JSON object.
    static std::shared_ptr<const Material> Parse(std::string_view path, const std::string& text);
};

/// Decodes an image file (PNG, JPEG, TGA, BMP); null when it does not decode.
std::shared_ptr<const Texture> DecodeTexture(std::string_view path, const std::string& bytes);

}  // namespace sc
