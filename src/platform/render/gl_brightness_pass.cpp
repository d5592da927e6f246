/*
 * Covers the finished frame with one flat colour and lets blending do the scaling, so the frame is
 * never copied or read back. Init only stores the cache; the first Draw that needs a change builds
 * the program and vertex array from it, so Init must come first.
 */
#include "platform/render/gl_brightness_pass.h"

#include <cmath>

#include <epoxy/gl.h>

#include "platform/engine/log.h"
#include "platform/render/brightness.h"

namespace sc {
namespace {

// Vertices 0, 1 and 2 give corners (0, 0), (2, 0) and (0, 2), so the triangle spans -1 to 3 and
// covers the window without a vertex buffer.
const char* const kVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
uniform float uFactor;
out vec4 fragColor;
void main() { fragColor = vec4(vec3(uFactor), 1.0); }
)";

}  // namespace

GlBrightnessPass::~GlBrightnessPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlBrightnessPass::Init(const GlProgramCache& programs) { programs_ = &programs; }

int GlBrightnessPass::Draw() {
    const float scale = Brightness::scale();
    if (std::abs(scale - 1.0f) < 1e-3f || failed_) return 0;
    if (!program_) {
        std::string problem;
        if (!program_.emplace().Build(kVertex, kFragment, *programs_, problem)) {
            Log::Error("Render: the brightness cannot be changed: {0}", problem);
            failed_ = true;
            return 0;
        }
        glGenVertexArrays(1, &vao_);
    }
    program_->Use();
    glBindVertexArray(vao_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // result = frame × factor (dimming) or frame + frame × factor (brightening).
    glBlendFunc(GL_DST_COLOR, scale < 1.0f ? GL_ZERO : GL_ONE);
    // An ordinary framebuffer clamps the shader's colour to 1, so brightening sends only the
    // excess: 1.35 becomes frame + frame × 0.35.
    program_->Set("uFactor", scale < 1.0f ? scale : scale - 1.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return 1;
}

}  // namespace sc
