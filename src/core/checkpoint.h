#pragma once
// A checkpoint gate on the track. Before its first frame it announces itself (the controller
// numbers it, the HUD strip makes its marker) and shows red. The first time the car drives
// through it while the level is in play, it becomes the respawn point, turns green, reports to
// analytics, changes its HUD marker, plays "CheckPoint" and a burst of particles. Later
// crossings change nothing, a respawn included.

#include <vector>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/animation/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/texture.h"

namespace sc {

class Checkpoint final : public BaseComponent {
public:
    OnCheckPointCrossed* OnCheckPointCrossedEvent = nullptr;
    OnCheckPointAdded* OnCheckPointAddedEvent = nullptr;
    Ref<MeshRenderer> SignalObject;   ///< the signal light whose colour shows the state
    Ref<Animator> CheckPointIndicator;  ///< gets "CheckPointStop" and "CheckPointClear"
    AssetRef<Material> SignalRedMaterial, SignalGreenMaterial;
    AssetRef<Texture> UncrossedSprite, CrossedSprite;  ///< HUD marker pictures
    Color UncrossedColor{0.85f, 0.2f, 0.15f, 1};  ///< HUD marker tint before crossing
    Color CrossedColor{0.2f, 0.85f, 0.3f, 1};     ///< and after
    std::vector<Ref<ParticleSystem>> CheckpointCrossParticles;
    bool checkpoint_crossed = false;
    int checkPointID = 0;  ///< registration number, 1 for the first to register
    Ref<GameObject> CheckpointMarker;  ///< the HUD marker, when the strip made one

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void SetCheckPointID(int id);
    void SetMarkerObject(GameObject& marker);

    static void Describe(Fields<Checkpoint>& f);

private:
    void ShowSignal(const AssetRef<Material>& look);
    void ShowMarker(const AssetRef<Texture>& sprite, Color tint);
    /// The car may set a respawn point only while in play and intact: not thrown, wrecked or
    /// finishing.
    static bool CarMaySetRespawnPoint();
};

}  // namespace sc
