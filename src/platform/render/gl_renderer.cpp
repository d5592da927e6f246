#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <future>

#include <epoxy/gl.h>
#include <imgui.h>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/render_settings.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/ui_draw_list.h"

namespace sc {
namespace {

SceneView ViewOf(const Camera& camera) {
    SceneView v;
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix();
    v.cameraPosition = camera.transform().position();
    v.cameraForward = camera.transform().forward();
    v.clipRange = camera.clipRange();
    v.fieldOfView = camera.verticalFieldOfView();
    v.aspect = float(Screen::width()) / float(Screen::height());
    v.skyColor = camera.backgroundColor;
    if (const Light* sun = Light::sun()) {
        v.hasSun = true;
        v.sunDirection = -sun->transform().forward();
        const float i = std::isfinite(sun->intensity) ? std::max(sun->intensity, 0.0f) : 1;
        v.sunColor = Vec3(sun->color.r, sun->color.g, sun->color.b) * i;
        v.sunShadows = sun->shadows;
    }
    return v;
}

}  // namespace

GlRenderer::GlRenderer(const std::filesystem::path& programFolder) : programs_(programFolder) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& problem,
                                               const std::filesystem::path& programFolder) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(programFolder));
    if (!renderer->Init(problem)) return nullptr;
    return renderer;
}

bool GlRenderer::Init(std::string& problem) {
    // The window's pixels are cleared once ahead, so that the driver's threads map their memory
    // while the rest is built instead of during the first frame.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
    // The font's glyphs need no context: they are made on another thread meanwhile.
    std::future<std::unique_ptr<ImFontAtlas>> font =
        std::async(std::launch::async, GlUiPass::BakeFont, std::string(STUNTCAR_UI_FONT));
    brightness_.Init(programs_);
    const bool built = particles_.Init(programs_, problem) &&
                       ui_.Init(font.get(), textures_, programs_, problem);
    GlProgram::ReleaseCompiler();
    return built;
}

bool GlRenderer::PrepareScene() {
    if (!sceneBuilt_) {
        std::string problem;
        sceneBuilt_ = scene_.Init(programs_, problem);
        GlProgram::ReleaseCompiler();
        if (!*sceneBuilt_) Log::Error("Render: the scene cannot be drawn: {0}", problem);
    }
    return *sceneBuilt_;
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render() {
    const glm::ivec2 size(Screen::width(), Screen::height());
    const RenderQuality quality = RenderQuality::Current();
    stats_ = {};
    textures_.DeleteCopiesOfDestroyed();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    const Camera* camera = Camera::main();
    // Under a screen the UI covers whole (a fade at full black) nothing drawn before shows, so
    // the first frame, shown as soon as it can be, draws no scene there; and when nothing is
    // drawn over the cover either, the cover is the picture, cleared to its colour. The second
    // frame draws all unseen: the first costs of the scene and the UI (the scene's batches,
    // the driver's first compiles) then fall on a frame that shows nothing instead of the
    // first one that shows them.
    const std::vector<UiDrawCommand> ui = BuildUiDrawList();
    const std::optional<size_t> cover = LastScreenCover(ui, Vec2(size));
    const bool unseen = framesDrawn_ == 1;
    const bool coverAlone = cover && *cover + 1 == ui.size() && !unseen;
    // With the gradient, what shows below the horizon is the fog colour the sky ends in.
    const Color sky = coverAlone            ? ui[*cover].color
                      : !camera             ? Color::black
                      : quality.skyGradient ? RenderSettings::fogColor
                                            : camera->backgroundColor;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera && (!cover || unseen) && PrepareScene()) {
        const SceneView view = ViewOf(*camera);
        scene_.Draw(view, quality, textures_, size);
        stats_.drawCalls += scene_.drawCalls();
        stats_.drawCalls += particles_.Draw(view);
        stats_.particles = particles_.particleCount();
        stats_.staticBatches = scene_.staticBatchCount();
    }
    if (!coverAlone) stats_.drawCalls += ui_.Draw(ui, cover.value_or(0), size, textures_);
    stats_.drawCalls += brightness_.Draw();
    stats_.textures = textures_.count();
    GlProgram::ReleaseCompiler();  // after a frame that built a program the scene first needed
    ++framesDrawn_;
}

bool GlRenderer::ReadPixels(FramePixels& out) {
    if (framesDrawn_ == 0) return false;
    out.width = Screen::width();
    out.height = Screen::height();
    std::vector<uint8_t> rows(size_t(out.width) * size_t(out.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL's rows run bottom-up.
    out.rgba.resize(rows.size());
    const size_t stride = size_t(out.width) * 4;
    for (int y = 0; y < out.height; ++y)
        std::copy_n(&rows[size_t(out.height - 1 - y) * stride], stride,
                    &out.rgba[size_t(y) * stride]);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the window is opaque
    return true;
}

}  // namespace sc
