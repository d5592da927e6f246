/*
 * Walks a built level and lists what its hazards lack, without changing the level.
 * FindMissingHazardParts runs one Checker over the tree once per hazard type; CheckAll finds the
 * components and the matching Check overload tests each of them. The tests go through Need, which
 * adds an entry to the shared list when a part is absent, so one hazard can yield several
 * messages.
 */
#include "hazards/hazard_parts.h"

#include <algorithm>

#include "hazards/blast.h"
#include "hazards/destroy_things.h"
#include "hazards/dynamic_platform.h"
#include "hazards/hammer.h"
#include "hazards/hammer_trigger.h"
#include "hazards/magnet_controller.h"
#include "hazards/spikes.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sc {
namespace {

// Collects the findings of one walk. A new hazard type needs a Check overload here and a CheckAll
// call in FindMissingHazardParts; without the call its components are skipped silently.
class Checker {
public:
    std::vector<MissingHazardPart> missing;

    void Need(bool present, const Component& hazard, const std::string& message) {
        // The entry keeps a pointer to the hazard's transform, so the list must not be used after
        // the level is destroyed.
        if (!present) missing.push_back({&hazard.transform(), message});
    }

    // The animator plays these states and listens to these triggers.
    void NeedAnimator(const Animator* animator, const Component& hazard, const std::string& kind,
                      const std::vector<std::string>& states,
                      const std::vector<std::string>& triggers) {
        // Without a controller no state or trigger can be looked up, so a single message replaces
        // the whole list of names.
        if (!animator || !animator->controller) {
            Need(false, hazard, "a " + kind + " needs an Animator with a controller");
            return;
        }
        const AnimatorController& controller = *animator->controller;
        // FindState gives a negative index for a state it does not know.
        for (const std::string& state : states)
            Need(controller.FindState(state) >= 0, hazard,
                 "a " + kind + "'s animator needs the state \"" + state + "\"");
        const std::vector<std::string> known = controller.TriggerNames();
        for (const std::string& trigger : triggers)
            Need(std::find(known.begin(), known.end(), trigger) != known.end(), hazard,
                 "a " + kind + "'s animator needs a transition on the trigger \"" + trigger + "\"");
    }

    // A collider on the object or below it that the car meets, a trigger or a solid one.
    static bool HasCollider(const GameObject& object, bool trigger) {
        // The kind of collider must match exactly: a trigger does not count as solid, nor a solid
        // one as a trigger.
        for (const Collider* collider : object.GetComponentsInChildren<Collider>(true))
            if (collider->isTrigger() == trigger) return true;
        return false;
    }

    void Check(const Hammer& hammer) {
        // Hammer::Start makes the same choice, but it may not have run on a level that is only
        // being checked, so an empty _animator is not yet a missing part.
        const Animator* animator =
            hammer._animator ? hammer._animator.get() : hammer.GetComponent<Animator>();
        const bool vertical = hammer.CurrentHammerType == HammerType::Vertical;
        // Only a Vertical hammer sets triggers from code. A Bounce hammer passes empty lists, so
        // it needs just an animator with a controller.
        NeedAnimator(animator, hammer, "Hammer", {},
                     vertical ? std::vector<std::string>{"TriggerVerticalHammer",
                                                         "TriggerVerticalHammerReverse"}
                              : std::vector<std::string>{});
        Need(hammer.GetComponent<Rigidbody>(), hammer,
             "a Hammer needs a kinematic Rigidbody on its object, so that its swing meets the car");
        Need(HasCollider(hammer.gameObject(), false), hammer, "a Hammer needs a solid collider");
        Need(hammer.OnLevelStartedEvent, hammer, "a Hammer needs its OnLevelStartedEvent");
        // Reads as "if vertical, then the event is needed"; a Bounce hammer passes without it
        // because its respawn handler does nothing.
        Need(!vertical || hammer.OnPlayerRespawnedEvent, hammer,
             "a Vertical Hammer needs its OnPlayerRespawnedEvent to be rewound");
    }

    void Check(const HammerTrigger& trigger) {
        Need(bool(trigger.hammer), trigger, "a HammerTrigger needs the hammer it drops");
        Need(HasCollider(trigger.gameObject(), true), trigger, "a HammerTrigger needs a trigger collider");
    }

    void Check(const DynamicPlatform& platform) {
        Need(HasCollider(platform.gameObject(), false), platform,
             "a DynamicPlatform needs a solid collider to carry the car");
        const Rigidbody* body = platform.GetComponent<Rigidbody>();
        // Two faults share this message: no body at all, and a body that is not kinematic.
        Need(body && body->isKinematic(), platform,
             "a DynamicPlatform needs a kinematic Rigidbody, so that it moves the car it carries");
    }

    void Check(const MagnetController& magnet) {
        Need(bool(magnet.attachPoint), magnet, "a MagnetController needs its attachPoint");
        Need(bool(magnet.busAttachPoint), magnet, "a MagnetController needs its busAttachPoint");
        Need(HasCollider(magnet.gameObject(), true), magnet,
             "a MagnetController needs a trigger collider on its object or below");
        // The same fallback as in MagnetController::PlayShake, so the animator checked is the one
        // that will play.
        const Animator* animator =
            magnet.shakeAnimator ? magnet.shakeAnimator.get() : magnet.GetComponent<Animator>();
        NeedAnimator(animator, magnet, "MagnetController", {"magnetShake"}, {});
        // One message covers both events, so it also appears when just one of them is absent.
        Need(magnet.OnPlayerRespawnedEvent && magnet.OnGameStateChangedEvent, magnet,
             "a MagnetController needs its OnPlayerRespawnedEvent and OnGameStateChangedEvent to "
             "let go of the car");
    }

    void Check(const Blast& blast) {
        Need(bool(blast.blastobj), blast, "a Blast needs its explosion effect (blastobj)");
        Need(bool(blast.rig), blast, "a Blast needs the barrel's Rigidbody (rig)");
        Need(HasCollider(blast.gameObject(), true), blast, "a Blast needs a trigger collider");
    }

    void Check(const DestroyThings& breaker) {
        // An empty list fails at once, and so does a single null piece among good ones. Break
        // skips null pieces quietly, so this is where such a gap shows.
        bool all = !breaker.todestory.empty();
        for (const Ref<GameObject>& piece : breaker.todestory) all = all && bool(piece);
        Need(all, breaker, "a DestroyThings needs the pieces it breaks (todestory)");
        Need(HasCollider(breaker.gameObject(), true), breaker, "a DestroyThings needs a trigger collider");
    }

    void Check(const Spikes& spikes) {
        Need(spikes.gameObject().CompareTag("spike"), spikes,
             "a Spikes object needs the tag \"spike\" for the car's rule");
        Need(HasCollider(spikes.gameObject(), false), spikes, "a Spikes object needs a solid collider");
    }

    // The type of the component picks the Check overload at compile time, so a type without one
    // does not build.
    template <class T>
    void CheckAll(const GameObject& root) {
        for (const T* hazard : root.GetComponentsInChildren<T>(true)) Check(*hazard);
    }
};

}  // namespace

// The findings come grouped by hazard type in the order of these calls, and within a type in the
// order the tree search returns them.
std::vector<MissingHazardPart> FindMissingHazardParts(const GameObject& root) {
    Checker checker;
    checker.CheckAll<Hammer>(root);
    checker.CheckAll<HammerTrigger>(root);
    checker.CheckAll<DynamicPlatform>(root);
    checker.CheckAll<MagnetController>(root);
    checker.CheckAll<Blast>(root);
    checker.CheckAll<DestroyThings>(root);
    checker.CheckAll<Spikes>(root);
    // A member is not moved by a plain return, so the move is spelled out to avoid copying the
    // list.
    return std::move(checker.missing);
}

}  // namespace sc
