/*
 * Turns UI commands into Dear ImGui triangles and draws them with a program and buffers of its
 * own. BakeFont does the slow glyph work without OpenGL, and Init then uploads that atlas and
 * creates the ImGui context and the vertex layout. Each Draw opens an ImGui frame, lets Paint fill
 * the background draw list, closes the frame and submits the resulting lists. Init must have
 * succeeded before Draw is called, and the atlas must outlive the context that shares it.
 */
#include "platform/render/gl_ui_pass.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <filesystem>

#include <epoxy/gl.h>
#include <imgui.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/log.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_textures.h"
#include "platform/ui/ui_draw_list.h"

namespace sc {
namespace {

constexpr float kAtlasFontSize = 48;    // pixels; texts are drawn scaled from it
constexpr float kShadowOffset = 0.06f;  // of the font size: the drop shadow under texts

ImU32 ToImColor(Color c) {
    auto channel = [](float v) { return static_cast<int>(Mathf::Clamp01(v) * 255 + 0.5f); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

// Carries an OpenGL object name through ImGui's texture handle; Draw casts it back the same way.
ImTextureID TextureId(unsigned object) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(object));
}

}  // namespace

GlUiPass::~GlUiPass() {
    if (context_) ImGui::DestroyContext(context_);  // before the atlas it shares
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
}

std::unique_ptr<ImFontAtlas> GlUiPass::BakeFont(const std::string& fontPath) {
    auto atlas = std::make_unique<ImFontAtlas>();
    ImFont* font = nullptr;
    std::error_code error;
    // The overload with an error code answers false for a path it cannot examine instead of
    // throwing.
    if (std::filesystem::is_regular_file(fontPath, error)) {
        // Texts are drawn at or below the atlas size, so the glyphs need no oversampling, and
        // the atlas is made three times faster before the first frame.
        ImFontConfig config;
        config.OversampleH = 1;
        font = atlas->AddFontFromFileTTF(fontPath.c_str(), kAtlasFontSize, &config);
    }
    if (!font) {
        Log::Warning("UI: font {0} is missing; using the built-in font", fontPath);
        ImFontConfig config;
        config.SizePixels = kAtlasFontSize;
        atlas->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Asking for the pixels is what rasterises the glyphs, so that work is done here and the same
    // call in Init finds it finished.
    atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    return atlas;
}

bool GlUiPass::Init(std::unique_ptr<ImFontAtlas> atlas, GlTextures& textures,
                    const GlProgramCache& programs, std::string& problem) {
    // Built first, so a failure returns before a context or any buffer exists.
    if (!program_.Build(shaders::kUiVertex, shaders::kUiFragment, programs, problem)) return false;
    atlas_ = std::move(atlas);
    context_ = ImGui::CreateContext(atlas_.get());
    // CreateContext leaves an already current context in place, so this one is selected explicitly
    // before its settings are changed.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the UI has no windows whose places could be remembered
    io.LogFilename = nullptr;
    // Lets ImGui go past 65535 vertices in one list with 16-bit indices, by starting a command at
    // a new base vertex; Draw must therefore pass on VtxOffset.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    font_ = atlas_->Fonts[0];
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas_->GetTexDataAsRGBA32(&pixels, &width, &height);
    atlas_->SetTexID(TextureId(textures.Upload(width, height, pixels, false)));
    // The GPU has its copy, and the glyph tables stay for layout: the pixels and the font file
    // they were made from are not needed again.
    atlas_->ClearTexData();
    atlas_->ClearInputData();

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The vertex array remembers this index buffer binding, so binding vao_ in Draw is enough to
    // reach indices_. The GL_ARRAY_BUFFER binding is not remembered, which is why Draw binds
    // vertices_ again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          (void*)offsetof(ImDrawVert, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          (void*)offsetof(ImDrawVert, uv));
    glEnableVertexAttribArray(2);
    // The colour is four bytes, normalised so that 0 to 255 reaches the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          (void*)offsetof(ImDrawVert, col));
    glBindVertexArray(0);
    return true;
}

// The UI's commands into the background draw list of this ImGui frame.
void GlUiPass::Paint(const std::vector<UiDrawCommand>& commands, size_t first,
                     GlTextures& textures) {
    // This list belongs to no window, and it can be filled only between NewFrame and Render.
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    for (size_t i = first; i < commands.size(); ++i) {
        const UiDrawCommand& c = commands[i];
        const ImVec2 min(c.rect.x, c.rect.y), max(c.rect.right(), c.rect.bottom());
        switch (c.kind) {
            // A command without a texture is a plain filled rectangle; one whose texture is empty
            // still goes through Get and shows the white texel tinted with the colour.
            case UiDrawCommand::Kind::Image:
                if (c.texture)
                    list->AddImage(TextureId(textures.Get(c.texture)), min, max,
                                   ImVec2(c.uvMin.x, c.uvMin.y), ImVec2(c.uvMax.x, c.uvMax.y),
                                   ToImColor(c.color));
                else
                    list->AddRectFilled(min, max, ToImColor(c.color));
                break;
            case UiDrawCommand::Kind::Text: {
                // Written so that a NaN size also ends up as 1, because its comparison is false.
                float size = c.fontSize > 1 ? c.fontSize : 1;
                ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, 0, c.text.c_str());
                // A text larger than its rectangle (a narrow window) is drawn smaller to fit it.
                if (c.rect.width > 0 && c.rect.height > 0 && extent.x > 0 && extent.y > 0) {
                    // A text measuring 200 x 40 in a rectangle of 100 x 30 gives min(1, 0.5, 0.75)
                    // = 0.5, so it is drawn at half size and measures 100 x 20. The 1 keeps small
                    // texts from being enlarged.
                    const float fit =
                        std::min({1.0f, c.rect.width / extent.x, c.rect.height / extent.y});
                    size *= fit;
                    extent = ImVec2(extent.x * fit, extent.y * fit);
                }
                float x = c.rect.x;
                // Uses the extent after fitting; left-aligned text keeps the rectangle's own x.
                if (c.alignment == TextAlignment::Center) x += (c.rect.width - extent.x) * 0.5f;
                if (c.alignment == TextAlignment::Right) x += c.rect.width - extent.x;
                const float y = c.rect.y + (c.rect.height - extent.y) * 0.5f;
                // The shadow scales with the fitted size, 1.2 pixels at size 20. It is added
                // before the text so that the text covers it, and its alpha follows the text's so
                // both fade together.
                const float drop = size * kShadowOffset;
                list->AddText(font_, size, ImVec2(x + drop, y + drop),
                              ToImColor(Color{0, 0, 0, c.color.a * 0.6f}), c.text.c_str());
                list->AddText(font_, size, ImVec2(x, y), ToImColor(c.color), c.text.c_str());
                break;
            }
            // The true intersects the new rectangle with the current one, so a nested clip can
            // only shrink the visible area. Pushes and pops in the painted range must balance.
            case UiDrawCommand::Kind::PushClip: list->PushClipRect(min, max, true); break;
            case UiDrawCommand::Kind::PopClip: list->PopClipRect(); break;
        }
    }
}

int GlUiPass::Draw(const std::vector<UiDrawCommand>& commands, size_t first, glm::ivec2 size,
                   GlTextures& textures) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(size.x), float(size.y));
    // ImGui requires a positive time step; nothing Paint adds depends on its length.
    io.DeltaTime = 1.0f / 60;
    ImGui::NewFrame();
    Paint(commands, first, textures);
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    // Returns before any OpenGL state has been changed.
    if (!data || data->CmdListsCount == 0) return 0;

    glViewport(0, 0, size.x, size.y);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses a source factor of 1 so that an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 1 x 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    program_.Use();
    // Bottom and top are given swapped, so y = 0 is the top of the window, as in ImGui's
    // coordinates.
    program_.Set("uProjection", glm::ortho(0.0f, float(size.x), float(size.y), 0.0f));
    program_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    int draws = 0;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBufferData(GL_ARRAY_BUFFER, list->VtxBuffer.Size * sizeof(ImDrawVert),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, list->IdxBuffer.Size * sizeof(ImDrawIdx),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const ImVec4 clip = cmd.ClipRect;
            // An empty or inverted rectangle shows nothing, and a negative width or height would
            // be an error for glScissor.
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            // OpenGL measures the scissor box from the bottom: in a window 600 high, a clip from y
            // 100 to 300 starts at 600 - 300 = 300 and is 200 high.
            glScissor(int(clip.x), int(size.y - clip.w), int(clip.z - clip.x),
                      int(clip.w - clip.y));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // IdxOffset counts indices and has to become a byte offset, while VtxOffset is added
            // to every index as it is fetched.
            glDrawElementsBaseVertex(GL_TRIANGLES, cmd.ElemCount,
                                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     (void*)(cmd.IdxOffset * sizeof(ImDrawIdx)), cmd.VtxOffset);
            ++draws;
        }
    }
    // Depth testing and face culling stay disabled, so later drawing that needs them must enable
    // them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return draws;
}

}  // namespace sc
