#pragma once
// Drives every breakable prop and animated hazard along a track. When the car touches the prop
// it announces the hit (OnUserHitObstacle), then, at once or after a short delay, reacts: an
// animated hazard plays "ActivatePropBehaviour" and throws or launches the car; the pieces fly
// apart; the kind's break sound plays; and a prop of a kind that disappears reports where it
// stood (OnPropDestroyed) so that the level container can put it back after a respawn, and is
// destroyed DestructionTime seconds later. A prop reacts once.

#include <string>
#include <vector>

#include "core/base_component.h"
#include "core/game_events.h"
#include "level/prop_type.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/operation_binding.h"
#include "save/serializable_dictionary.h"

namespace sc {

class props_breakable final : public BaseComponent {
public:
    Ref<Collider> _collider;       ///< the prop's own collider; found before the first frame
    Ref<Collider> _root_collider;  ///< collider of the prop's root when this sits on a child
    std::string fmod_sound_name;   ///< the last sound played
    PropType _PropType = PropType::Chain;
    std::vector<Ref<Rigidbody>> ChildNodes;  ///< the pieces that fly apart
    /// The intact prop's look, hidden when the pieces fly. Pieces may wait inactive until then,
    /// so that an intact prop costs the physics one collider, not one body per piece.
    Ref<MeshRenderer> IntactLook;
    float prop_destruction_delay = 0.5f;     ///< seconds between a contact and the reaction
    OnUserHitObstacle* OnUserHitObstacleEvent = nullptr;
    OnPropDestroyed* OnPropDestroyedEvent = nullptr;
    bool AnimatedProp = false;                ///< an animated hazard that throws the car
    std::vector<OperationBinding> Prop_Action;  ///< called when the prop is removed
    /// Break sound per kind, where the level overrides the standard one (BreakSound).
    SerializableDictionary<PropType, std::string> Props_sound_names;
    bool isDestroyed = false;  ///< hit: it will not react again
    int TriggerChance = 50;    ///< percent chance that an animated prop reacts to a touch
    int DestructionTime = 5;   ///< seconds from the reaction to the removed prop's destruction

    /// The standard break sound of a kind; empty for kinds that make none.
    static std::string BreakSound(PropType kind);
    /// True for the kinds whose prop stays in the level after it reacted (`beach`: in the Beach).
    static bool StaysAfterReaction(PropType kind, bool beach);

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

    /// The reaction: throw or launch the car, remove and report the prop, scatter the pieces,
    /// play the sound.
    void EnableObjectBehaviour();
    /// Reports the prop's root placement to the level container, once.
    void RegisterPropInLevelContainer();
    /// Sets the engine's time scale back to 1 (bound to animations in the level data).
    void ResetTimeScale();

    static void Describe(Fields<props_breakable>& f);

private:
    GameObject& RootObject() const;
    void MarkAsHit();
    void ThrowCar();
    void LaunchCar();
    void ScatterPieces();
    bool registered_ = false;
    bool reacted_ = false;
};

}  // namespace sc
