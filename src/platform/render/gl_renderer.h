#pragma once
// The OpenGL 3.3 renderer: shadow map, scene and particles as the quality level asks, then the
// UI, all straight into the window's framebuffer, then the game's brightness over the whole.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/gl_brightness_pass.h"
#include "platform/render/gl_particle_pass.h"
#include "platform/render/gl_program_cache.h"
#include "platform/render/gl_scene_pass.h"
#include "platform/render/gl_textures.h"
#include "platform/render/gl_ui_pass.h"
#include "platform/render/renderer.h"

namespace sc {

class GlRenderer final : public Renderer {
public:
    /// Builds the renderer in the current context, all but the scene's pass (see PrepareScene);
    /// null with the reason in `problem`. Its programs are kept in `programFolder` for the next
    /// start (none kept when it is empty).
    static std::unique_ptr<GlRenderer> Create(std::string& problem,
                                              const std::filesystem::path& programFolder = {});
    ~GlRenderer() override;

    /// Builds the scene's programs and shapes if that was not done, as the first frame that
    /// shows the scene does; false, logged once, when they cannot be built (no scene is drawn).
    bool PrepareScene();

    void Render() override;
    bool ReadPixels(FramePixels& out) override;
    RenderStats stats() const override { return stats_; }

private:
    explicit GlRenderer(const std::filesystem::path& programFolder);
    bool Init(std::string& problem);
    GlProgramCache programs_;
    GlTextures textures_;
    GlScenePass scene_;
    GlParticlePass particles_;
    GlUiPass ui_;
    GlBrightnessPass brightness_;
    std::optional<bool> sceneBuilt_;
    int framesDrawn_ = 0;
    RenderStats stats_;
};

}  // namespace sc
