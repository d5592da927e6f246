#include "ads/ads_components.h"

#include "ads/ads_manager.h"
#include "ads/rewarded_ad_loading_panel.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterAdsComponents() {
    ComponentRegistry::Register<Ads_Manager>("Ads_Manager");
    ComponentRegistry::Register<RewardedAdLoadingPanel>("RewardedAdLoadingPanel");
}

}  // namespace sc
