#pragma once
// Scales the colours of the finished frame by Brightness::scale() with one full-window triangle
// and the blend unit: dimming multiplies by the scale, brightening adds the frame times the
// excess. Needs a current context.

#include "platform/render/gl_program.h"

namespace sc {

class GlBrightnessPass {
public:
    GlBrightnessPass() = default;
    ~GlBrightnessPass();
    GlBrightnessPass(const GlBrightnessPass&) = delete;
    GlBrightnessPass& operator=(const GlBrightnessPass&) = delete;

    bool Init(std::string& problem);
    /// Returns the draw calls (0 when the scale is 1).
    int Draw();

private:
    GlProgram program_;
    unsigned vao_ = 0;
};

}  // namespace sc
