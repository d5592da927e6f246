#include "ads/shop.h"

#include "ads/ads_manager.h"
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
    UiController* controller = UiController::Instance.get();
    if (controller && controller->Top() == this)
        controller->BackButton();
    else
        disableThis();
}

}  // namespace sc
