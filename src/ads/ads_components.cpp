/*
 * Adds the platform's advert views and then five advert components to the component registry, each
 * of the five under a text key spelled like its class, which renaming the class would not change.
 */
#include "ads/ads_components.h"

#include "ads/ad_frame.h"
#include "ads/ads_manager.h"
#include "ads/reward_btn_handler.h"
#include "ads/rewarded_ad_loading_panel.h"
#include "ads/shop.h"
#include "platform/ads/house_ad_view.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterAdsComponents() {
    RegisterAdViewComponents();
    ComponentRegistry::Register<Ads_Manager>("Ads_Manager");
    ComponentRegistry::Register<RewardedAdLoadingPanel>("RewardedAdLoadingPanel");
    ComponentRegistry::Register<RewardBtnHandler>("RewardBtnHandler");
    ComponentRegistry::Register<AdFrame>("AdFrame");
    ComponentRegistry::Register<Shop>("Shop");
}

}  // namespace sc
