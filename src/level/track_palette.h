#pragma once
// Gives one environment's tracks their own colours. The shared track pieces are painted in one
// set of colours; an environment's scenery carries the swaps, and at level start (and again
// after a respawn, when broken props come back as new objects) every mesh part of the level in a
// `from` colour is painted in its `to` colour. The car is never recoloured, even when a level
// carries it as a child.

#include <vector>

#include "core/base_component.h"
#include "platform/render/mesh_renderer.h"

namespace sc {

struct ColourSwap {
    Color from;
    Color to;

    static void Describe(Fields<ColourSwap>& f) {
        f.add("from", &ColourSwap::from).add("to", &ColourSwap::to);
    }
};

/// Paints every part of `renderer` (and its main shape) whose colour matches a swap's `from`
/// within 0.02 a channel in that swap's `to`, keeping the part's alpha; true when one changed.
bool ApplyColourSwaps(const std::vector<ColourSwap>& swaps, MeshRenderer& renderer);

class TrackPalette final : public BaseComponent {
public:
    std::vector<ColourSwap> swaps;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Recolours the level this palette belongs to (its parent's hierarchy, or its own).
    void Apply();

    static void Describe(Fields<TrackPalette>& f) { f.add("swaps", &TrackPalette::swaps); }

private:
    void OnRespawned() { pending_ = true; }
    bool pending_ = false;
};

}  // namespace sc
