/*
 * Draws the particles of all enabled systems with one instanced call. Init builds the program and
 * records the vertex layout once; Draw then packs the particles into data_, refills the instance
 * buffer and blends the squares over the scene. The scene's depth hides particles behind it, but
 * they write no depth themselves.
 */
#include "platform/render/gl_particle_pass.h"

#include <epoxy/gl.h>

#include "platform/engine/render_settings.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/particle_system.h"

namespace sc {

GlParticlePass::~GlParticlePass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (corners_) glDeleteBuffers(1, &corners_);
    if (instances_) glDeleteBuffers(1, &instances_);
}

bool GlParticlePass::Init(const GlProgramCache& programs, std::string& problem) {
    // Built first, so a failure returns before any buffer is made.
    if (!program_.Build(shaders::kParticleVertex, shaders::kParticleFragment, programs, problem))
        return false;
    // Two triangles forming a square from -1 to 1, shared by every particle.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glEnableVertexAttribArray(1);
    // The stride of eight floats must match what Draw packs: position and size here, colour in
    // attribute 2, four floats further on.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    // A divisor of 1 moves on once per particle instead of once per corner.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), (void*)(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

int GlParticlePass::Draw(const SceneView& view) {
    data_.clear();
    for (const ParticleSystem* system : ParticleSystem::Enabled()) {
        const Color c = system->startColor;
        for (const Particle& p : system->particles()) {
            // Opacity falls linearly with age: at age 1 of a lifetime of 4, three quarters of the
            // alpha is left.
            const float fade = 1 - p.age / p.lifetime;
            data_.insert(data_.end(), {p.position.x, p.position.y, p.position.z, system->startSize,
                                       c.r, c.g, c.b, c.a * fade});
        }
    }
    count_ = static_cast<int>(data_.size() / 8);
    if (count_ == 0) return 0;

    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Respecifying the whole buffer lets the driver hand out new storage instead of waiting for an
    // earlier draw that still reads the old.
    glBufferData(GL_ARRAY_BUFFER, data_.size() * sizeof(float), data_.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // The particles are not sorted, so with depth writes on a near one drawn early would cut out
    // those behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uView", view.view);
    program_.Set("uProjection", view.projection);
    program_.Set("uFog", RenderSettings::fog ? 1 : 0);
    program_.Set("uFogColor", Vec3(RenderSettings::fogColor.r, RenderSettings::fogColor.g,
                                   RenderSettings::fogColor.b));
    program_.Set("uFogRange",
                 Vec2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count_);
    glBindVertexArray(0);
    // Clearing the depth buffer obeys this mask too; left off, the next clear would keep the old
    // depths.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return 1;
}

}  // namespace sc
