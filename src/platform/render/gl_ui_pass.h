#pragma once
// Draws the UI: the commands of BuildUiDrawList turned into a Dear ImGui draw list (DejaVu
// Sans, or ImGui's built-in font when that file is missing) and drawn over the whole window.
// Needs a current context.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl_program.h"

struct ImGuiContext;
struct ImFont;
struct ImFontAtlas;

namespace sc {

class GlTextures;
struct UiDrawCommand;

class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    /// The glyphs of `fontPath`, a TrueType file (missing, it logs and uses the built-in font),
    /// at the size texts are drawn from. Needs no context: any thread can make them.
    static std::unique_ptr<ImFontAtlas> BakeFont(const std::string& fontPath);
    /// Builds the pass with the glyphs of BakeFont.
    bool Init(std::unique_ptr<ImFontAtlas> atlas, GlTextures& textures,
              const GlProgramCache& programs, std::string& problem);
    /// Draws `commands` (BuildUiDrawList's) from `first` on over the framebuffer bound now,
    /// `size` pixels; returns the draw calls.
    int Draw(const std::vector<UiDrawCommand>& commands, size_t first, glm::ivec2 size,
             GlTextures& textures);

private:
    void Paint(const std::vector<UiDrawCommand>& commands, size_t first, GlTextures& textures);

    std::unique_ptr<ImFontAtlas> atlas_;
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    GlProgram program_;
    unsigned vao_ = 0, vertices_ = 0, indices_ = 0;
};

}  // namespace sc
