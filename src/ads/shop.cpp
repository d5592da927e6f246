/*
 * Hides the shop once it is registered, requests the rewarded video and closes the screen through
 * the back stack.
 */
#include "ads/shop.h"

#include "ads/ads_manager.h"
#include "core/panel_actions.h"
#include "menus/menu_records.h"
#include "platform/engine/game_object.h"

namespace sc {

void Shop::Start() {
    RegisterPanel(*this);
    disableThis();
}

void Shop::EarnFreeCoins() {
    if (Ads_Manager* ads = Ads_Manager::Instance.get()) ads->ShowRewardedVideo(2, "Earn500Coins");
}

void Shop::ClosePanel() {
    if (RewardedVideoPending()) return;  // the coins are on the way to this screen
    UiController* controller = UiController::Instance.get();
    // The fallback covers a missing controller as well as a shop that is not on top.
    if (controller && controller->Top() == this)
        controller->BackButton();
    else
        disableThis();
}

}  // namespace sc
