#pragma once
// A decoded image: the pixels of a texture file, shared by the UI images and the materials
// that name it. The renderer registers the loader (PNG, JPEG, TGA, BMP).

#include <cstdint>
#include <vector>

namespace sc {

struct Texture {
    int width = 0;              ///< pixels
    int height = 0;             ///< pixels
    std::vector<uint8_t> rgba;  ///< width * height * 4 bytes, top row first
};

}  // namespace sc
