/*
 * Looks up its canvas once at start and turns it off when the manager, or without one the recorded
 * Low tier, says adverts are removed.
 */
#include "ads/ad_frame.h"

#include "ads/ads_manager.h"
#include "platform/engine/game_object.h"
#include "telemetry/device_tier.h"

namespace sc {

void AdFrame::Start() {
    canvas_ = gameObject().GetComponent<Canvas>();
    HandleAdframeView();
}

void AdFrame::HandleAdframeView() {
    const Ads_Manager* ads = Ads_Manager::Instance.get();
    const bool removed = ads ? ads->CheckAdsRemovalStatus() : RecordedDeviceTier() == DeviceTier::Low;
    if (Canvas* canvas = canvas_.get()) canvas->SetEnabled(!removed);
}

}  // namespace sc
