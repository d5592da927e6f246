/*
 * Turns material and image files, already read into memory, into Material and Texture objects.
 * Parse gives up only on text that is not a JSON object; a bad colour or texture is logged and the
 * rest of the material still loads. Its texture comes through Resources::Load, while DecodeTexture
 * makes the RGBA pixels from an image's bytes.
 */
#include "platform/render/material.h"

#include <limits>

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace sc {
namespace {

// Writes out only after each channel has passed, so a bad array leaves the old colour. [2, 0.5, 0]
// is clamped and gets the default alpha: 1, 0.5, 0, 1.
bool ReadColor(const nlohmann::json& value, Color& out) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        channels[i] = Mathf::Clamp01(value[i].get<float>());
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

std::shared_ptr<const Material> Material::Parse(std::string_view path, const std::string& text) {
    // With exceptions turned off, a syntax error gives a discarded value, which is_object()
    // rejects.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Log::Error("Material {0}: not a JSON object", path);
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    if (json.contains("color") && !ReadColor(json["color"], material->color))
        Log::Error("Material {0}: color: expected [r, g, b] or [r, g, b, a]", path);
    if (json.contains("texture")) {
        if (!json["texture"].is_string()) {
            Log::Error("Material {0}: texture: expected an asset path", path);
        } else {
            material->texturePath = json["texture"].get<std::string>();
            material->texture = Resources::Load<Texture>(material->texturePath);
            if (!material->texture)
                Log::Warning("Material {0}: texture {1} is missing; drawn in its plain colour",
                             path, material->texturePath);
        }
    }
    return material;
}

std::shared_ptr<const Texture> DecodeTexture(std::string_view path, const std::string& bytes) {
    // stb_image takes the length as an int, so a longer input cannot be passed.
    if (bytes.size() > size_t(std::numeric_limits<int>::max())) return nullptr;
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever channels the file has, which the size computed below
    // relies on.
    stbi_uc* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Error("Texture {0}: cannot decode ({1})", path, stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->rgba.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace sc
