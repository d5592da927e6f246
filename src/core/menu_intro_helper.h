#pragma once
// The menu's arrival. On the first visit of a run an intro plays for introSeconds before the
// menu and top bar appear; every later visit shows them at once. Either way OnSplashAnimationEnded
// is raised when the menu is on screen (the ad manager shows the small banner after it).

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/animation/animator.h"

namespace sc {

class Helper final : public BaseComponent {
public:
    /// False at application start; true 1 s after the first menu visit began.
    static inline bool SplashAnimationShown = false;

    Ref<GameObject> _menu;
    Ref<GameObject> _top_bar;
    OnSplashAnimationEnded* OnSplashAnimationEndedEvent = nullptr;
    Ref<Animator> LiveCamAnimator;  ///< the backdrop camera
    /// The intro's length: it ends then unless its animation called on_anim_end first.
    float introSeconds = 3;  ///< length of the first visit's intro, seconds of game time

    void Start() override;
    /// End of the intro: menu and top bar shown, OnSplashAnimationEnded raised, this disabled.
    void on_anim_end();
    void GameStarted() { SplashAnimationShown = true; }
    void GoToMainMenuDirect();
    /// Shows the saved selected car in the garage's display, when the garage exists.
    void EnableSelectedCar();

    static void Describe(Fields<Helper>& f) {
        f.add("_menu", &Helper::_menu)
            .add("_top_bar", &Helper::_top_bar)
            .add("OnSplashAnimationEndedEvent", &Helper::OnSplashAnimationEndedEvent)
            .add("LiveCamAnimator", &Helper::LiveCamAnimator)
            .add("introSeconds", &Helper::introSeconds);
        f.op("on_anim_end", &Helper::on_anim_end)
            .op("GameStarted", &Helper::GameStarted)
            .op("EnableSelectedCar", &Helper::EnableSelectedCar);
    }

private:
    bool ended_ = false;
};

}  // namespace sc
