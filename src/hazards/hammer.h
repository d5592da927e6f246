#pragma once
// A swinging or dropping hammer driven by the animator on its object. It stands still until the
// level starts; then a Bounce hammer swings at a random playback speed, and a Vertical one drops
// when triggered (at once in the Desert). A respawn rewinds a dropped hammer. What the hammer
// does to the car is the car's own contact rule, keyed on the hammer object's name.

#include <string>

#include "core/base_component.h"
#include "core/game_events.h"
#include "hazards/hammer_type.h"

namespace sc {

class Animator;

class Hammer final : public BaseComponent {
public:
    Ref<Animator> _animator;  ///< the animator on this object, found before the first frame
    HammerType CurrentHammerType = HammerType::Bounce;
    float min_duration = 1;  ///< lowest playback speed a Bounce hammer draws
    float max_duration = 1;  ///< highest playback speed a Bounce hammer draws
    OnLevelStarted* OnLevelStartedEvent = nullptr;
    OnPlayerRespawned* OnPlayerRespawnedEvent = nullptr;
    std::string f_mod_sound_name;  ///< "Hammer_Swing" (Bounce) or "Hammer_Hits" (Vertical)

    /// The playback speed drawn uniformly between the two bounds, in either order; never
    /// negative, and 1 for bounds that are not numbers.
    static float RandomPlaybackSpeed(float min_duration, float max_duration);

    /// Starts the animator and drops the hammer ("TriggerVerticalHammer").
    void TriggerBehaviour();
    /// The hit sound of a Vertical hammer; a Bounce hammer stays silent. Called by its clips.
    void PlayHammerSound();
    /// True once a Vertical hammer has dropped and not yet been rewound.
    bool dropped() const { return dropped_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Describe(Fields<Hammer>& f);

private:
    void HandleLevelStarted();
    void HandlePlayerRespawned();
    void Drop();

    bool dropped_ = false;
    bool subscribed_ = false;
};

}  // namespace sc
