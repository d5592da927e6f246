/*
 * Keeps the list of enabled renderers and a counter that shows when static geometry has changed.
 * OnEnable and OnDisable join and leave both the list and the transform's listeners. They and each
 * transform change go through MarkChanged, which raises the counter only for static renderers.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace sc {
namespace {

std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

uint64_t& Generation() {
    // Starts at 1, so a reader holding 0 sees a change at once.
    static uint64_t generation = 1;
    return generation;
}

Color Multiply(Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

Color MeshRenderer::PartColor(const MeshPart& part) const {
    const Color base = material ? material->color : Color::white;
    // Alpha is multiplied too: 0.5 in the material and 0.5 in the renderer give a white part 0.25.
    return Multiply(Multiply(base, color), part.color);
}

void MeshRenderer::MarkChanged() {
    if (isStatic) ++Generation();
}

uint64_t MeshRenderer::staticGeneration() { return Generation(); }

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return Registry(); }

void MeshRenderer::OnEnable() {
    Registry().push_back(this);
    transform().AddListener(this);
    MarkChanged();
}

void MeshRenderer::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    transform().RemoveListener(this);
    MarkChanged();
}

void MeshRenderer::OnTransformChanged(Transform&) { MarkChanged(); }

}  // namespace sc
