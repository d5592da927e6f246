#include "platform/render/gl_renderer_start.h"

#include <epoxy/gl.h>

#include "platform/render/game_window.h"
#include "platform/render/gl_renderer.h"

namespace sc {

GlRendererStart::GlRendererStart(GameWindow& window, std::filesystem::path programFolder)
    : window_(window) {
    window_.ReleaseContext();
    building_ = std::async(std::launch::async, [&window = window_, &wanted = wanted_,
                                                folder = std::move(programFolder)] {
        window.MakeContextCurrent();
        Built built;
        built.renderer = GlRenderer::Create(built.problem, folder);
        if (built.renderer && !wanted) built.renderer->PrepareScene();
        glFinish();  // what this thread asked of the driver is done before the context moves
        window.ReleaseContext();
        return built;
    });
}

GlRendererStart::~GlRendererStart() {
    if (!building_.valid()) return;
    const Built built = building_.get();
    window_.MakeContextCurrent();  // before the unused renderer frees what it made
}

std::unique_ptr<GlRenderer> GlRendererStart::Take(std::string& problem) {
    wanted_ = true;
    Built built = building_.get();
    window_.MakeContextCurrent();
    problem = built.problem;
    return std::move(built.renderer);
}

}  // namespace sc
