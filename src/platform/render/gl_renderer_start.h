#pragma once
// The renderer built on a thread of its own while the game loads its first scene: the window's
// OpenGL context is lent to that thread for the programs, the font atlas and the unit shapes,
// and is current on the game's thread again once Take returns. The build costs about as much
// as loading a level, so the two together take as long as the longer of them. The scene's
// pass, which a first frame under a cover does not need, is built last, unless the game wants
// the renderer by then (its first frame then builds it if it shows the scene).

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

namespace sc {

class GameWindow;
class GlRenderer;

class GlRendererStart {
public:
    /// Takes the window's context from the calling thread and starts building, with the
    /// programs kept in `programFolder` (see GlRenderer::Create). The window outlives this.
    GlRendererStart(GameWindow& window, std::filesystem::path programFolder);
    /// Waits for a build not taken; the context is current on the calling thread again.
    ~GlRendererStart();
    GlRendererStart(const GlRendererStart&) = delete;
    GlRendererStart& operator=(const GlRendererStart&) = delete;

    /// Waits for the renderer and makes the context current on the calling thread; null, with
    /// the reason in `problem`, when it could not be built. Once only.
    std::unique_ptr<GlRenderer> Take(std::string& problem);
    /// Until Take.
    bool pending() const { return building_.valid(); }

private:
    struct Built {
        std::unique_ptr<GlRenderer> renderer;
        std::string problem;
    };

    GameWindow& window_;
    std::atomic<bool> wanted_{false};
    std::future<Built> building_;
};

}  // namespace sc
