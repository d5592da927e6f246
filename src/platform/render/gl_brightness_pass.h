#pragma once
// Scales the colours of the finished frame by Brightness::scale() with one full-window triangle
// and the blend unit: dimming multiplies by the scale, brightening adds the frame times the
// excess. Needs a current context.

#include <optional>

#include "platform/render/gl_program.h"

namespace sc {

class GlBrightnessPass {
public:
    GlBrightnessPass() = default;
    ~GlBrightnessPass();
    GlBrightnessPass(const GlBrightnessPass&) = delete;
    GlBrightnessPass& operator=(const GlBrightnessPass&) = delete;

    /// The program is built from `programs`, which outlives this, when a scale other than 1
    /// first needs it: most players never change the brightness.
    void Init(const GlProgramCache& programs);
    /// Returns the draw calls (0 when the scale is 1, or when the program does not build: that
    /// is logged once).
    int Draw();

private:
    const GlProgramCache* programs_ = nullptr;
    std::optional<GlProgram> program_;  // empty until first needed
    bool failed_ = false;
    unsigned vao_ = 0;
};

}  // namespace sc
