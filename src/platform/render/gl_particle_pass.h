#pragma once
// Draws every emitter's particles as camera-facing round quads, blended over the scene and
// tested against its depth, in one instanced draw. Needs a current context.

#include <string>
#include <vector>

#include "platform/render/gl_program.h"
#include "platform/render/scene_view.h"

namespace sc {

class GlParticlePass {
public:
    GlParticlePass() = default;
    ~GlParticlePass();
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    bool Init(const GlProgramCache& programs, std::string& problem);
    /// Draws into the framebuffer bound now; returns the draw calls made (0 or 1).
    int Draw(const SceneView& view);
    /// Particles drawn by the last Draw.
    int particleCount() const { return count_; }

private:
    GlProgram program_;
    unsigned vao_ = 0, corners_ = 0, instances_ = 0;
    std::vector<float> data_;
    int count_ = 0;
};

}  // namespace sc
