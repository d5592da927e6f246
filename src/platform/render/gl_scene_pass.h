#pragma once
// Draws the scene's shapes: the static batches (rebuilt when a static renderer changes, one per
// patch of ground so that what is out of view is skipped and the rest drawn nearest first), the
// moving shapes instanced by shape and texture, and before them the sun's shadow map (its static
// casters kept from frame to frame while the sun's box stands still). Lit by
// the sun and the three ambient colours of RenderSettings, in its linear fog. Needs a current
// context.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/render/draw_instance.h"
#include "platform/render/gl_program.h"
#include "platform/render/render_quality.h"
#include "platform/render/scene_view.h"

namespace sc {

class GlTextures;

class GlScenePass {
public:
    GlScenePass() = default;
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    /// Builds the programs and the unit shapes; false with the reason in `problem`. Programs
    /// built later come from `programs` too, which outlives this.
    bool Init(const GlProgramCache& programs, std::string& problem);
    /// Draws the shadow map (when the quality and the sun want one), then the scene into the
    /// framebuffer bound now, whose size is `viewport` pixels.
    void Draw(const SceneView& view, const RenderQuality& quality, GlTextures& textures,
              glm::ivec2 viewport);
    /// Draw calls of the last Draw, shadow map included.
    int drawCalls() const { return drawCalls_; }
    /// Static batches the level is drawn with.
    int staticBatchCount() const { return static_cast<int>(batches_.size()); }

private:
    struct Shape {
        unsigned vao = 0, vertices = 0, indices = 0;
        int indexCount = 0;
    };
    struct Batch {  // the static shapes of one patch of ground, texture and blending
        unsigned vao = 0, vertices = 0, indices = 0;
        int indexCount = 0;
        const Texture* texture = nullptr;
        bool castShadows = true;
        bool translucent = false;
        bool detail = false;   // small detail scenery: left out beyond the detail distance
        Vec3 low{0}, high{0};  // world-space bounds
    };
    struct Group {  // moving instances of one shape, texture and blending, one draw
        MeshShape shape;
        const Texture* texture;
        bool translucent;
        bool far;          // drawn with the coarser unit shapes
        int first, count;  // in the instance buffer
    };

    // What a surface program is built with (see kSurfaceFragment).
    enum SurfaceFeature : unsigned {
        kInstanced = 1,
        kTextured = 2,
        kFogged = 4,
        kShadowed = 8,      // one filtered lookup of the sun's map
        kSoftShadowed = 16  // four
    };
    struct Surface {
        std::unique_ptr<GlProgram> program;  // null: it does not build
        uint64_t litFrame = 0;               // the frame its lighting was last set for
    };

    bool BuildSurface(unsigned features, std::unique_ptr<GlProgram>& out, std::string& problem);
    /// The surface program with `features` in use and lit for this frame, built the first
    /// time; null if it does not build (logged).
    GlProgram* UseSurface(unsigned features, const SceneView& view,
                          const Mat4& lightViewProjection, const RenderQuality& quality);
    void RebuildStaticBatches();
    void FreeBatches();
    void PrepareInstances(const Mat4& viewProjection, const Mat4* lightViewProjection, Vec3 eye);
    Mat4 FitShadow(const SceneView& view, float distance) const;
    void DrawShadowMap(const Mat4& lightViewProjection, int size, bool smooth);
    void DrawSurfaces(const SceneView& view, const Mat4& lightViewProjection,
                      const RenderQuality& quality, bool shadows, GlTextures& textures);
    void DrawSky(const SceneView& view);
    /// The batches of `translucent` blending inside the view of `viewProjection`, nearest the
    /// eye first (so hidden pixels fail the depth test before they are shaded), detail ones
    /// only within `detailDistance` of the eye.
    const std::vector<const Batch*>& VisibleBatches(const Mat4& viewProjection, Vec3 eye,
                                                    bool translucent, bool castersOnly,
                                                    float detailDistance);
    void BindInstances(const Shape& shape, int first);

    const GlProgramCache* programs_ = nullptr;
    std::map<unsigned, Surface> surfaces_;  // by features
    uint64_t frame_ = 0;
    GlProgram shadowBatch_, shadowInstanced_, sky_;
    unsigned skyVao_ = 0;
    Shape shapes_[2][kMeshShapeCount];  // the unit shapes, and coarser ones for far instances
    std::vector<Batch> batches_;
    std::vector<const Batch*> visible_;
    std::vector<std::pair<float, const Batch*>> sorted_;
    uint64_t batchGeneration_ = 0;
    unsigned instanceBuffer_ = 0;
    std::vector<DrawInstance> statics_, moving_;
    // The moving instances by group: blending, shape, far from the camera, texture.
    std::vector<std::pair<std::tuple<bool, int, bool, const Texture*>, const DrawInstance*>>
        keyedMoving_;
    std::vector<float> instanceData_;
    std::vector<Group> viewGroups_, casterGroups_;  // in the camera's view; casting in the sun's
    unsigned shadowFramebuffer_ = 0, shadowTexture_ = 0;
    unsigned staticShadowFramebuffer_ = 0, staticShadowTexture_ = 0;  // the static casters alone
    std::optional<std::pair<Mat4, uint64_t>> staticShadowFor_;  // the sun's view and batches drawn

    int shadowSize_ = 0;
    bool shadowSmooth_ = false;
    int drawCalls_ = 0;
};

}  // namespace sc
