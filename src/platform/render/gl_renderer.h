#pragma once
// The OpenGL 3.3 renderer: shadow map, scene and particles at the quality level's share of
// the window's pixels (scaled up when below 1), then the UI at full size.

#include <memory>
#include <string>

#include "platform/render/gl_particle_pass.h"
#include "platform/render/gl_scene_pass.h"
#include "platform/render/gl_textures.h"
#include "platform/render/gl_ui_pass.h"
#include "platform/render/renderer.h"

namespace sc {

class GlRenderer final : public Renderer {
public:
    /// Builds the renderer in the current context; null with the reason in `problem`.
    static std::unique_ptr<GlRenderer> Create(std::string& problem);
    ~GlRenderer() override;

    void Render() override;
    bool ReadPixels(FramePixels& out) override;
    RenderStats stats() const override { return stats_; }

private:
    GlRenderer() = default;
    bool Init(std::string& problem);
    /// Binds the framebuffer the scene is drawn into at `size`: the window's, or a smaller one.
    void BindSceneTarget(glm::ivec2 size, glm::ivec2 full);

    GlTextures textures_;
    GlScenePass scene_;
    GlParticlePass particles_;
    GlUiPass ui_;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    glm::ivec2 framebufferSize_{0};
    bool drawn_ = false;
    RenderStats stats_;
};

}  // namespace sc
