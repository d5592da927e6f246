#include "platform/render/gl_scene_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <tuple>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/packing.hpp>

#include "platform/engine/log.h"
#include "platform/engine/render_settings.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_textures.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"

namespace sc {
namespace {

constexpr int kInstanceFloats = 16 + 9 + 4 + 1;  // model matrix, normal matrix, colour, emission
constexpr float kShadowCasterReach = 60;  // metres behind the covered part casters may stand
// Side of the square patches the static shapes are batched by, metres: large enough that a level
// is a few dozen draws, small enough that most of a level is out of any one view.
constexpr float kPatchSide = 120;
// Round static shapes are drawn with fewer segments than moving ones (the car's wheels, coins),
// which the camera sees close: sixteen, and eight for those narrower than kSmallRound (cactus
// arms, posts, bollards). From the chase camera their facets do not show, even on a dune, and a
// level holds hundreds of them.
constexpr int kStaticRoundSegments = 16;
constexpr float kSmallRound = 1.5f;
constexpr int kSmallRoundSegments = 8;
// Moving shapes farther than this from the camera (metres) are drawn with kFarSegments: a hammer's
// head or a coin down the course is a few dozen pixels across.
constexpr float kFarInstance = 40;
constexpr int kFarSegments = 12;
// Detail scenery's shapes smaller than this across (metres) are its small ones.
constexpr float kDetailSize = 4;

// Static batch vertices, 36 bytes where floats throughout took 52: the position and texture
// coordinates in floats; the normal, emission and colour in half floats, whose rounding (under
// a twentieth of one step of an 8-bit colour) nothing drawn shows.
struct BatchVertex {
    Vec3 position;
    uint16_t normalEmissive[4];
    Vec2 uv;
    uint16_t color[4];

    BatchVertex(Vec3 p, Vec3 normal, Vec2 texture, Color c, bool emissive)
        : position(p),
          normalEmissive{glm::packHalf1x16(normal.x), glm::packHalf1x16(normal.y),
                         glm::packHalf1x16(normal.z), glm::packHalf1x16(emissive ? 1.0f : 0.0f)},
          uv(texture),
          color{glm::packHalf1x16(c.r), glm::packHalf1x16(c.g), glm::packHalf1x16(c.b),
                glm::packHalf1x16(c.a)} {}
};
static_assert(sizeof(BatchVertex) == 36);

void BatchVertexLayout() {
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BatchVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_HALF_FLOAT, GL_FALSE, stride,
                          (void*)offsetof(BatchVertex, normalEmissive));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BatchVertex, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_HALF_FLOAT, GL_FALSE, stride,
                          (void*)offsetof(BatchVertex, color));
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 1, GL_HALF_FLOAT, GL_FALSE, stride,
                          (void*)(offsetof(BatchVertex, normalEmissive) + 3 * sizeof(uint16_t)));
}

void VertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, uv));
}

bool BuildShadowProgram(GlProgram& program, bool instanced, const GlProgramCache& programs,
                        std::string& problem) {
    const std::string header = instanced ? shaders::Header({"INSTANCED"}) : shaders::Header({});
    return program.Build(header + shaders::kShadowVertex, shaders::kShadowFragment, programs,
                         problem);
}


void SetLighting(GlProgram& p, const SceneView& view, const Mat4& lightViewProjection,
                 const RenderQuality& quality) {
    auto rgb = [](Color c) { return Vec3(c.r, c.g, c.b); };
    p.Set("uViewProjection", view.projection * view.view);
    p.Set("uLightViewProjection", lightViewProjection);
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    p.Set("uShadowTexel", 1.0f / float(std::max(quality.shadowMapSize, 1)));
    p.Set("uExposure", RenderSettings::exposure);
    p.Set("uToneKnee", RenderSettings::toneKnee);
    p.Set("uSunDirection", view.sunDirection);
    p.Set("uSunColor", view.hasSun ? view.sunColor : Vec3(0));
    p.Set("uSky", rgb(RenderSettings::ambientSkyColor));
    p.Set("uEquator", rgb(RenderSettings::ambientEquatorColor));
    p.Set("uGround", rgb(RenderSettings::ambientGroundColor));
    p.Set("uCameraPosition", view.cameraPosition);
    p.Set("uFogColor", rgb(RenderSettings::fogColor));
    p.Set("uFogRange", Vec2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
}

}  // namespace

GlScenePass::~GlScenePass() {
    FreeBatches();
    for (auto& set : shapes_)
        for (Shape& s : set) {
            glDeleteVertexArrays(1, &s.vao);
            glDeleteBuffers(1, &s.vertices);
            glDeleteBuffers(1, &s.indices);
        }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    for (unsigned texture : {shadowTexture_, staticShadowTexture_})
        if (texture) glDeleteTextures(1, &texture);
    for (unsigned framebuffer : {shadowFramebuffer_, staticShadowFramebuffer_})
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool GlScenePass::Init(const GlProgramCache& programs, std::string& problem) {
    // The surface programs are built when a draw first needs one: each holds the driver's memory.
    programs_ = &programs;
    if (!BuildShadowProgram(shadowBatch_, false, programs, problem) ||
        !BuildShadowProgram(shadowInstanced_, true, programs, problem) ||
        !sky_.Build(shaders::kSkyVertex, shaders::kSkyFragment, programs, problem))
        return false;
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceBuffer_);
    for (int set = 0; set < 2; ++set) {
        for (int i = 0; i < kMeshShapeCount; ++i) {
            const MeshData mesh =
                BuildShapeMesh(static_cast<MeshShape>(i), set == 0 ? kRoundSegments : kFarSegments);
            Shape& s = shapes_[set][i];
            glGenVertexArrays(1, &s.vao);
            glBindVertexArray(s.vao);
            glGenBuffers(1, &s.vertices);
            glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
            glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(MeshVertex),
                         mesh.vertices.data(), GL_STATIC_DRAW);
            VertexLayout();
            glGenBuffers(1, &s.indices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint32_t),
                         mesh.indices.data(), GL_STATIC_DRAW);
            s.indexCount = static_cast<int>(mesh.indices.size());
        }
    }
    glBindVertexArray(0);
    return true;
}

bool GlScenePass::BuildSurface(unsigned features, std::unique_ptr<GlProgram>& out,
                               std::string& problem) {
    std::vector<const char*> defines;
    if (features & kInstanced) defines.push_back("INSTANCED");
    if (features & kTextured) defines.push_back("TEXTURED");
    if (features & kFogged) defines.push_back("FOG");
    if (features & (kShadowed | kSoftShadowed)) defines.push_back("SHADOWS");
    if (features & kSoftShadowed) defines.push_back("SOFT_SHADOWS");
    const std::string header = shaders::Header(defines);
    auto program = std::make_unique<GlProgram>();
    if (!program->Build(header + shaders::kSurfaceVertex, header + shaders::kSurfaceFragment,
                        *programs_, problem))
        return false;
    out = std::move(program);
    return true;
}

GlProgram* GlScenePass::UseSurface(unsigned features, const SceneView& view,
                                   const Mat4& lightViewProjection, const RenderQuality& quality) {
    auto [it, fresh] = surfaces_.try_emplace(features);
    Surface& surface = it->second;
    if (fresh) {
        std::string problem;
        if (!BuildSurface(features, surface.program, problem))
            Log::Error("Renderer: a surface program does not build ({0}); its shapes are not drawn",
                       problem);
    }
    if (!surface.program) return nullptr;
    surface.program->Use();
    if (surface.litFrame != frame_) {
        SetLighting(*surface.program, view, lightViewProjection, quality);
        surface.litFrame = frame_;
    }
    return surface.program.get();
}

void GlScenePass::FreeBatches() {
    for (Batch& b : batches_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
    }
    batches_.clear();
}

namespace {

// Across the round part of a shape in world space: the width of a cylinder or cone, the largest
// extent of a sphere.
float RoundWidth(const DrawInstance& d) {
    const float x = glm::length(Vec3(d.model[0])), y = glm::length(Vec3(d.model[1]));
    const float z = glm::length(Vec3(d.model[2]));
    switch (d.shape) {
        case MeshShape::Cylinder:
        case MeshShape::Cone: return std::max(x, z);
        case MeshShape::Sphere:
        case MeshShape::Dome:
        case MeshShape::Capsule: return std::max({x, y, z});
        default: return std::numeric_limits<float>::infinity();
    }
}

// The largest extent of a shape in world space.
float Across(const DrawInstance& d) {
    return std::max({glm::length(Vec3(d.model[0])), glm::length(Vec3(d.model[1])),
                     glm::length(Vec3(d.model[2]))});
}

// Whether any of the box from low to high lies inside the clip volume of viewProjection.
bool InView(const Mat4& viewProjection, Vec3 low, Vec3 high) {
    const glm::mat4 m = glm::transpose(viewProjection);
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (const glm::vec4& p : planes) {
        // The corner furthest along the plane's normal: if even it is outside, all are.
        const Vec3 far(p.x >= 0 ? high.x : low.x, p.y >= 0 ? high.y : low.y,
                       p.z >= 0 ? high.z : low.z);
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
}

// Distance from a point to the box corner farthest from it.
float FarthestDistance(Vec3 point, Vec3 low, Vec3 high) {
    const Vec3 far = glm::max(glm::abs(point - low), glm::abs(point - high));
    return glm::length(far);
}

// Squared distance from a point to a box (0 inside it).
float DistanceSquared(Vec3 point, Vec3 low, Vec3 high) {
    const Vec3 nearest = glm::clamp(point, low, high);
    return glm::dot(point - nearest, point - nearest);
}

}  // namespace

// Every static shape baked into world space, one batch per patch of ground, texture, shadow
// casting and blending. A shape goes to the patch of its centre; a batch's bounds hold all of
// its shapes.
void GlScenePass::RebuildStaticBatches() {
    FreeBatches();
    statics_.clear();
    for (const MeshRenderer* renderer : MeshRenderer::Enabled())
        if (renderer->isStatic) AppendDrawInstances(*renderer, statics_);
    using Key = std::tuple<bool, const Texture*, bool, bool, int, int>;
    std::vector<std::pair<Key, const DrawInstance*>> keyed;
    for (const DrawInstance& d : statics_) {
        const Vec3 centre(d.model[3]);
        // Patches centred on the origin, so a track along z keeps to one column.
        const int column = static_cast<int>(std::floor(centre.x / kPatchSide + 0.5f));
        const int row = static_cast<int>(std::floor(centre.z / kPatchSide + 0.5f));
        const bool detail = d.detail && Across(d) < kDetailSize;
        keyed.push_back({{d.translucent(), d.texture, d.castShadows, detail, column, row}, &d});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    MeshData units[kMeshShapeCount], small[kMeshShapeCount];
    for (int i = 0; i < kMeshShapeCount; ++i) {
        units[i] = BuildShapeMesh(static_cast<MeshShape>(i), kStaticRoundSegments);
        small[i] = BuildShapeMesh(static_cast<MeshShape>(i), kSmallRoundSegments);
    }
    // One batch's vertices at a time, uploaded before the next is made: the driver keeps its
    // own copy, so the level's whole mesh is never held twice.
    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> indices;
    for (size_t first = 0, end = 0; first < keyed.size(); first = end) {
        vertices.clear();
        indices.clear();
        for (end = first; end < keyed.size() && keyed[end].first == keyed[first].first; ++end) {
            const DrawInstance& d = *keyed[end].second;
            const MeshData& unit =
                (RoundWidth(d) < kSmallRound ? small : units)[static_cast<int>(d.shape)];
            const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(d.model));
            const uint32_t base = static_cast<uint32_t>(vertices.size());
            for (const MeshVertex& v : unit.vertices)
                vertices.emplace_back(Vec3(d.model * glm::vec4(v.position, 1)),
                                      Normalized(normalMatrix * v.normal), v.uv, d.color,
                                      d.emissive);
            for (uint32_t index : unit.indices) indices.push_back(base + index);
        }
        const Key& key = keyed[first].first;
        Batch b;
        b.translucent = std::get<0>(key);
        b.texture = std::get<1>(key);
        b.castShadows = std::get<2>(key);
        b.detail = std::get<3>(key);
        b.low = b.high = vertices.front().position;
        for (const BatchVertex& v : vertices) {
            b.low = glm::min(b.low, v.position);
            b.high = glm::max(b.high, v.position);
        }
        glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(BatchVertex), vertices.data(),
                     GL_STATIC_DRAW);
        BatchVertexLayout();
        glGenBuffers(1, &b.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(),
                     GL_STATIC_DRAW);
        b.indexCount = static_cast<int>(indices.size());
        batches_.push_back(b);
    }
    glBindVertexArray(0);
    batchGeneration_ = MeshRenderer::staticGeneration();
}

// The moving shapes sorted by shape and texture, and grouped twice: those in the camera's view,
// and the shadow casters in the sun's (when there are shadows); their instance data uploaded.
void GlScenePass::PrepareInstances(const Mat4& viewProjection, const Mat4* lightViewProjection,
                                   Vec3 eye) {
    moving_.clear();
    for (const MeshRenderer* renderer : MeshRenderer::Enabled())
        if (!renderer->isStatic) AppendDrawInstances(*renderer, moving_);
    // Each instance's group once, then the instances in group order.
    keyedMoving_.clear();
    for (const DrawInstance& d : moving_) {
        const bool far = glm::distance(Vec3(d.model[3]), eye) > kFarInstance;
        keyedMoving_.push_back({{d.translucent(), static_cast<int>(d.shape), far, d.texture}, &d});
    }
    std::stable_sort(keyedMoving_.begin(), keyedMoving_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    instanceData_.clear();
    instanceData_.reserve(moving_.size() * kInstanceFloats);
    int instances = 0;
    auto group = [&](std::vector<Group>& groups, const Mat4& seenBy, bool castersOnly) {
        groups.clear();
        for (const auto& [key, instance] : keyedMoving_) {
            const DrawInstance& d = *instance;
            if (castersOnly && !d.castShadows) continue;
            // A unit shape lies within half the diagonal of its stretched box of its centre.
            const Vec3 centre(d.model[3]);
            const float reach = 0.5f * std::sqrt(glm::dot(Vec3(d.model[0]), Vec3(d.model[0])) +
                                                 glm::dot(Vec3(d.model[1]), Vec3(d.model[1])) +
                                                 glm::dot(Vec3(d.model[2]), Vec3(d.model[2])));
            if (!InView(seenBy, centre - Vec3(reach), centre + Vec3(reach))) continue;
            const bool distant = std::get<2>(key);
            if (groups.empty() || groups.back().shape != d.shape ||
                groups.back().texture != d.texture ||
                groups.back().translucent != d.translucent() || groups.back().far != distant)
                groups.push_back({d.shape, d.texture, d.translucent(), distant, instances, 0});
            ++groups.back().count;
            ++instances;
            const float* m = &d.model[0][0];
            instanceData_.insert(instanceData_.end(), m, m + 16);
            const glm::mat3 n = glm::inverseTranspose(glm::mat3(d.model));
            const float* nm = &n[0][0];
            instanceData_.insert(instanceData_.end(), nm, nm + 9);
            instanceData_.insert(instanceData_.end(), {d.color.r, d.color.g, d.color.b, d.color.a,
                                                       d.emissive ? 1.0f : 0.0f});
        }
    };
    group(viewGroups_, viewProjection, false);
    if (lightViewProjection)
        group(casterGroups_, *lightViewProjection, true);
    else
        casterGroups_.clear();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, instanceData_.size() * sizeof(float), instanceData_.data(),
                 GL_STREAM_DRAW);
}

const std::vector<const GlScenePass::Batch*>& GlScenePass::VisibleBatches(
    const Mat4& viewProjection, Vec3 eye, bool translucent, bool castersOnly,
    float detailDistance) {
    sorted_.clear();
    for (const Batch& b : batches_) {
        if (b.translucent != translucent || (castersOnly && !b.castShadows) ||
            !InView(viewProjection, b.low, b.high))
            continue;
        const float squared = DistanceSquared(eye, b.low, b.high);
        if (!b.detail || squared <= detailDistance * detailDistance)
            sorted_.push_back({squared, &b});
    }
    // See-through batches far first, so nearer ones blend over them.
    std::sort(sorted_.begin(), sorted_.end(), [translucent](const auto& a, const auto& b) {
        return translucent ? a.first > b.first : a.first < b.first;
    });
    visible_.clear();
    for (const auto& [distance, batch] : sorted_) visible_.push_back(batch);
    return visible_;
}

void GlScenePass::BindInstances(const Shape& shape, int first) {
    glBindVertexArray(shape.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    const size_t base = size_t(first) * stride;
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + c * 4 * sizeof(float)));
        glVertexAttribDivisor(4 + c, 1);
    }
    for (int c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(8 + c);
        glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + (16 + c * 3) * sizeof(float)));
        glVertexAttribDivisor(8 + c, 1);
    }
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + 25 * sizeof(float)));
    glVertexAttribDivisor(3, 1);
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, stride, (void*)(base + 29 * sizeof(float)));
    glVertexAttribDivisor(11, 1);
}

// An orthographic view from the sun over the nearer part of the camera's view. The box moves in
// whole steps of a sixteenth of its size, so from one frame to the next it mostly stands still:
// the static casters' map is kept while it does, and shadow edges do not crawl as the camera
// glides.
Mat4 GlScenePass::FitShadow(const SceneView& view, float distance) const {
    const float reach = std::min(view.clipRange.y, distance);
    const float halfHeight = std::tan(view.fieldOfView * Mathf::Deg2Rad * 0.5f) * reach;
    const float halfWidth = halfHeight * view.aspect;
    const float mid = reach * 0.5f;
    const Vec3 center = view.cameraPosition + view.cameraForward * mid;
    const float covered = std::sqrt(mid * mid + halfHeight * halfHeight + halfWidth * halfWidth);
    const float step = covered / 16;
    const float radius = covered + step;  // whatever the snap, the covered part stays inside
    const Vec3 toSun = Normalized(view.sunDirection);
    const Vec3 up = std::fabs(toSun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 turn = glm::lookAt(Vec3(0), -toSun, up);  // the sun looks down its view's -z
    const Vec3 snapped = glm::round(Vec3(turn * glm::vec4(center, 1)) / step) * step;
    const Vec3 eye = snapped + Vec3(0, 0, radius + kShadowCasterReach);
    const Mat4 lightView = glm::translate(Mat4(1), -eye) * turn;
    const Mat4 lightProjection =
        glm::ortho(-radius, radius, -radius, radius, 0.1f, 2 * radius + kShadowCasterReach);
    return lightProjection * lightView;
}

namespace {

// A square depth texture that compares on lookup, and a framebuffer drawing into it.
void MakeDepthMap(unsigned& texture, unsigned& framebuffer, int size) {
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Sixteen bits resolve millimetres over the sun's depth range and halve the memory the map
    // is cleared, drawn and read through.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!framebuffer) glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

void StartDepthMap(unsigned framebuffer, int size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

}  // namespace

// The static casters go into a map of their own, drawn again only when the sun's box or the
// batches change; each frame starts the shadow map from a copy of it and adds the moving casters.
void GlScenePass::DrawShadowMap(const Mat4& lightViewProjection, int size, bool smooth) {
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    if (size != shadowSize_) {
        MakeDepthMap(shadowTexture_, shadowFramebuffer_, size);
        MakeDepthMap(staticShadowTexture_, staticShadowFramebuffer_, size);
        shadowSize_ = size;
        shadowSmooth_ = false;
        staticShadowFor_.reset();
    }
    if (smooth != shadowSmooth_) {
        // Smooth edges compare four texels a pixel; hard ones one.
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        shadowSmooth_ = smooth;
    }
    if (staticShadowFor_ != std::make_pair(lightViewProjection, batchGeneration_)) {
        StartDepthMap(staticShadowFramebuffer_, size);
        glClear(GL_DEPTH_BUFFER_BIT);
        shadowBatch_.Use();
        shadowBatch_.Set("uLightViewProjection", lightViewProjection);
        // The sun looks from far enough behind the covered part that every caster it can see
        // is in its view; the rest cast onto nothing drawn.
        const Vec3 sunEye = Vec3(glm::inverse(lightViewProjection) * glm::vec4(0, 0, -1, 1));
        const float everywhere = std::numeric_limits<float>::infinity();
        for (const Batch* batch :
             VisibleBatches(lightViewProjection, sunEye, false, true, everywhere)) {
            glBindVertexArray(batch->vao);
            glDrawElements(GL_TRIANGLES, batch->indexCount, GL_UNSIGNED_INT, nullptr);
            ++drawCalls_;
        }
        staticShadowFor_ = std::make_pair(lightViewProjection, batchGeneration_);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadowFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer_);
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    StartDepthMap(shadowFramebuffer_, size);
    shadowInstanced_.Use();
    shadowInstanced_.Set("uLightViewProjection", lightViewProjection);
    for (const Group& g : casterGroups_) {
        const Shape& s = shapes_[g.far][static_cast<int>(g.shape)];
        BindInstances(s, g.first);
        glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr, g.count);
        ++drawCalls_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

void GlScenePass::DrawSurfaces(const SceneView& view, const Mat4& lightViewProjection,
                               const RenderQuality& quality, bool shadows, GlTextures& textures) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors the game's frame, so outward faces turn clockwise
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
    glActiveTexture(GL_TEXTURE0);
    const unsigned shadowed = !shadows ? 0u : quality.softShadows ? kSoftShadowed : kShadowed;
    const unsigned fogged = RenderSettings::fog ? kFogged : 0u;
    // Nearer than this no pixel takes any fog (the fog ramps from its start to its end).
    const float fogFree =
        std::min(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);

    // The sky first, then opaque shapes over it, then see-through shapes over both without
    // writing depth. Drawing the sky under everything costs less on a software rasteriser than
    // testing the depth of every pixel to fill only the uncovered ones.
    if (quality.skyGradient) DrawSky(view);
    for (bool translucent : {false, true}) {
        if (translucent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        for (const Batch* batch : VisibleBatches(view.projection * view.view, view.cameraPosition,
                                                 translucent, false, quality.detailDistance)) {
            const Batch& b = *batch;
            // A batch wholly outside the sun's box is lit everywhere, and one wholly nearer
            // than the fog's start is clear everywhere: their programs leave that work out.
            unsigned features = b.texture ? kTextured : 0u;
            if (shadowed && InView(lightViewProjection, b.low, b.high)) features |= shadowed;
            if (fogged && FarthestDistance(view.cameraPosition, b.low, b.high) > fogFree)
                features |= fogged;
            if (!UseSurface(features, view, lightViewProjection, quality)) continue;
            glBindTexture(GL_TEXTURE_2D, textures.Get(b.texture));
            glBindVertexArray(b.vao);
            glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
            ++drawCalls_;
        }
        for (const Group& g : viewGroups_) {
            if (g.translucent != translucent) continue;
            const unsigned features =
                kInstanced | (g.texture ? kTextured : 0u) | shadowed | fogged;
            if (!UseSurface(features, view, lightViewProjection, quality)) continue;
            const Shape& s = shapes_[g.far][static_cast<int>(g.shape)];
            glBindTexture(GL_TEXTURE_2D, textures.Get(g.texture));
            BindInstances(s, g.first);
            glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr, g.count);
            ++drawCalls_;
        }
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
}

// The directions above the horizon, under everything, depth neither tested nor written.
void GlScenePass::DrawSky(const SceneView& view) {
    auto rgb = [](Color c) { return Vec3(c.r, c.g, c.b); };
    sky_.Use();
    sky_.Set("uViewRotationProjection", view.projection * Mat4(glm::mat3(view.view)));
    sky_.Set("uHorizon", rgb(RenderSettings::fogColor));
    sky_.Set("uZenith", rgb(view.skyColor));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 12);
    ++drawCalls_;
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

void GlScenePass::Draw(const SceneView& view, const RenderQuality& quality, GlTextures& textures,
                       glm::ivec2 viewport) {
    drawCalls_ = 0;
    ++frame_;
    if (batchGeneration_ != MeshRenderer::staticGeneration()) RebuildStaticBatches();
    const bool shadows =
        quality.shadows && quality.shadowMapSize > 0 && view.hasSun && view.sunShadows;
    const Mat4 lightViewProjection =
        shadows ? FitShadow(view, quality.shadowDistance) : Mat4(1);
    PrepareInstances(view.projection * view.view, shadows ? &lightViewProjection : nullptr,
                     view.cameraPosition);
    if (shadows) DrawShadowMap(lightViewProjection, quality.shadowMapSize, quality.smoothShadows);
    glViewport(0, 0, viewport.x, viewport.y);
    DrawSurfaces(view, lightViewProjection, quality, shadows, textures);
}

}  // namespace sc
