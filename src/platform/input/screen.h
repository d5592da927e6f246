#pragma once
// The size of the drawing surface. Screen points are pixels from the top-left corner, y down,
// for pointers, UI rectangles and the camera's screen conversions alike. Main thread only.

namespace sc {

struct Screen {
    /// Pixels; never below 1, so that layouts and aspect ratios never divide by zero.
    static int width() { return width_; }
    static int height() { return height_; }
    /// Set by the player loop when the window (or the offscreen frame) changes size.
    static void SetSize(int width, int height) {
        width_ = width < 1 ? 1 : width;
        height_ = height < 1 ? 1 : height;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace sc
