#pragma once
// Draws a frame: the scene as the main camera sees it, its particles, then the UI, at the
// size of Screen. The OpenGL renderer draws into the window's context; the null renderer
// draws nothing (headless runs without a screenshot).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sc {

/// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int staticBatches = 0;
    int particles = 0;
    int textures = 0;  ///< decoded textures with a copy on the GPU
};

/// A frame's pixels: RGBA, top row first.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    /// The pixel at (x, y) from the top-left corner, packed as 0xRRGGBBAA; 0 outside.
    uint32_t At(int x, int y) const;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws the current frame.
    virtual void Render() = 0;
    /// The pixels of the frame drawn last; false when nothing was drawn.
    virtual bool ReadPixels(FramePixels& out) = 0;
    virtual RenderStats stats() const = 0;
};

/// Draws nothing, for runs without a window.
class NullRenderer final : public Renderer {
public:
    void Render() override {}
    bool ReadPixels(FramePixels&) override { return false; }
    RenderStats stats() const override { return {}; }
};

}  // namespace sc
