#include "ads/shop.h"

#include "ads/ads_manager.h"
#include "platform/engine/game_object.h"

namespace sc {

void Shop::EarnFreeCoins() {
    if (Ads_Manager* ads = Ads_Manager::Instance.get()) ads->ShowRewardedVideo(2, "Earn500Coins");
}

}  // namespace sc
