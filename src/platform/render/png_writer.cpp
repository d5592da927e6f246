/*
 * Writes a frame as a four-channel PNG through stb_image_write, logging a failure and returning
 * false.
 */
#include "platform/render/png_writer.h"

#include <stb_image_write.h>

#include "platform/engine/log.h"

namespace sc {

bool WritePng(const std::filesystem::path& path, const FramePixels& pixels) {
    // The encoder reads width * height * 4 bytes, so a shorter buffer would be read past its end.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() < size_t(pixels.width) * size_t(pixels.height) * 4) {
        Log::Error("Screenshot: no frame to write to {0}", path.string());
        return false;
    }
    if (!stbi_write_png(path.string().c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                        pixels.width * 4)) {
        Log::Error("Screenshot: cannot write {0}", path.string());
        return false;
    }
    return true;
}

}  // namespace sc
