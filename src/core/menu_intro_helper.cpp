/*
 * Picks between the timed intro and the direct arrival; both finish in on_anim_end. The static
 * SplashAnimationShown outlives the component, which is how a later visit skips the intro.
 */
#include "core/menu_intro_helper.h"

#include "menus/daily_reward_panel.h"
#include "menus/garage_panel_screen.h"
#include "menus/menu_records.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace sc {

void Helper::Start() {
    if (!SplashAnimationShown) {
        // Invoke finds its target by name, so renaming either method means changing its string
        // here too.
        Invoke("GameStarted", 1);
        Invoke("on_anim_end", introSeconds);
        return;
    }
    Log::Info("Helper: Splash Shown {0}", SplashAnimationShown);
    GoToMainMenuDirect();
}

void Helper::GoToMainMenuDirect() {
    if (Animator* cam = LiveCamAnimator.get()) cam->SetTrigger("GoToMainMenuDirect");
    EnableSelectedCar();
    on_anim_end();
}

void Helper::EnableSelectedCar() {
    GaragePanelScreen* garage = GaragePanelScreen::Instance.get();
    const GameData* data = Record();
    if (garage && data) garage->browsingCar(data->currentlySelectedCarIndex);
}

void Helper::on_anim_end() {
    // The timer and the intro's animation can both call this; the latch lets only the first
    // through, so the reward check and the event are not repeated.
    if (ended_) return;
    ended_ = true;
    if (GameObject* menu = _menu.get()) menu->SetActive(true);
    if (GameObject* bar = _top_bar.get()) bar->SetActive(true);
    if (Animator* intro = GetComponent<Animator>()) intro->SetEnabled(false);
    Log::Info("Animation Ended for Animated car");
    if (DailyReward* daily = DailyReward::Instance.get()) daily->checkDailyReward();
    if (OnSplashAnimationEndedEvent) OnSplashAnimationEndedEvent->InvokeEvent();
    SetEnabled(false);
}

}  // namespace sc
