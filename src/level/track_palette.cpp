/*
 * Repaints a level's meshes by walking the hierarchy from the palette's parent and swapping
 * matching colours. Start paints at once, while a respawn only sets pending_ and the next Update
 * paints.
 */
#include "level/track_palette.h"

#include <cmath>

#include "level/respawn_restore.h"

namespace sc {
namespace {

// Alpha is not compared. A red of 0.51 matches 0.50, but 0.53 does not.
bool Matches(const Color& a, const Color& b) {
    constexpr float kTolerance = 0.02f;
    return std::fabs(a.r - b.r) <= kTolerance && std::fabs(a.g - b.g) <= kTolerance &&
           std::fabs(a.b - b.b) <= kTolerance;
}

bool Swap(const std::vector<ColourSwap>& swaps, Color& colour) {
    for (const ColourSwap& swap : swaps) {
        if (!Matches(colour, swap.from)) continue;
        colour = Color{swap.to.r, swap.to.g, swap.to.b, colour.a};
        // The first match ends the search, so with swaps A to B and B to C, one call turns A into
        // B and not C.
        return true;
    }
    return false;
}

void Recolour(const std::vector<ColourSwap>& swaps, GameObject& object) {
    // Returning here also skips the children, so the whole car keeps its colours.
    if (object.tag() == "Player") return;
    for (MeshRenderer* renderer : object.GetComponents<MeshRenderer>())
        if (ApplyColourSwaps(swaps, *renderer)) renderer->MarkChanged();
    for (Transform* child : object.transform().children()) Recolour(swaps, child->gameObject());
}

}  // namespace

bool ApplyColourSwaps(const std::vector<ColourSwap>& swaps, MeshRenderer& renderer) {
    bool changed = renderer.drawMainShape && Swap(swaps, renderer.color);
    // Swap stands left of the ||, or the parts after the first change would be skipped.
    for (MeshPart& part : renderer.parts) changed = Swap(swaps, part.color) || changed;
    return changed;
}

void TrackPalette::Start() { Apply(); }

void TrackPalette::Update() {
    if (!pending_) return;
    pending_ = false;
    Apply();
}

void TrackPalette::OnEnable() { ListenForRespawn(*this, &TrackPalette::OnRespawned, true); }
void TrackPalette::OnDisable() { ListenForRespawn(*this, &TrackPalette::OnRespawned, false); }

void TrackPalette::Apply() {
    if (swaps.empty()) return;
    Transform* parent = transform().parent();
    Recolour(swaps, parent ? parent->gameObject() : gameObject());
}

}  // namespace sc
