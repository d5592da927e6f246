#pragma once
// The pieces cut-scenes call: the level-start cut-scene's sound, and an item whose child object
// a cut-scene moves.

#include <string>

#include "core/base_component.h"
#include "platform/animation/animator.h"

namespace sc {

class GameStartCutScene final : public BaseComponent {
public:
    std::string f_mod_sound_name;

    /// Plays the Gameplay one-shot "Splash_Intro".
    void PlayCutSceneSound();

    static void Describe(Fields<GameStartCutScene>& f) {
        f.add("f_mod_sound_name", &GameStartCutScene::f_mod_sound_name);
        f.op("PlayCutSceneSound", &GameStartCutScene::PlayCutSceneSound);
    }
};

class CutSceneItem final : public BaseComponent {
public:
    Ref<Animator> MovementAnimator;  ///< on the child a cut-scene moves; starts disabled

    Transform* GetMovementObject() const;
    void EnableDisableCutScneAnimator(bool val);

    static void Describe(Fields<CutSceneItem>& f) {
        f.add("MovementAnimator", &CutSceneItem::MovementAnimator);
        f.op("EnableDisableCutScneAnimator", &CutSceneItem::EnableDisableCutScneAnimator);
    }
};

}  // namespace sc
