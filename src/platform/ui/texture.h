#pragma once
// A decoded image: the pixels of a texture file, shared by the UI images and the materials
// that name it. The renderer registers the loader (PNG, JPEG, TGA, BMP).

#include <cstdint>
#include <functional>
#include <vector>

namespace sc {

struct Texture {
    int width = 0;              ///< pixels
    int height = 0;             ///< pixels
    std::vector<uint8_t> rgba;  ///< width * height * 4 bytes, top row first

    Texture() = default;
    Texture(const Texture&) = default;
    Texture(Texture&&) = default;
    Texture& operator=(const Texture&) = default;
    Texture& operator=(Texture&&) = default;
    /// Tells the listeners, so that copies made of it elsewhere (a GPU's) can go with it.
    ~Texture();
};

/// Calls `listener` with every texture as it is destroyed, on the thread destroying it, until
/// the same `owner` stops listening.
void ListenForDestroyedTextures(const void* owner, std::function<void(const Texture*)> listener);
void StopListeningForDestroyedTextures(const void* owner);

}  // namespace sc
