/*
 * Packs one pixel of a captured frame into a 32-bit number, red in the highest byte.
 */
#include "platform/render/renderer.h"

namespace sc {

uint32_t FramePixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

}  // namespace sc
