#pragma once
// Writes a frame's pixels as a PNG file.

#include <filesystem>

#include "platform/render/renderer.h"

namespace sc {

/// False, logged, when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const FramePixels& pixels);

}  // namespace sc
