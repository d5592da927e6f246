/*
 * Copies the recorded scene loads, the adverts shown and the count of logged analytics events into
 * a run's summary. The analytics services must still be installed when it runs.
 */
#include "app/services_summary.h"

#include "ads/ads_manager.h"
#include "app/scene_load_recorder.h"
#include "platform/analytics/analytics_services.h"

namespace sc {

void AddServicesSummary(nlohmann::ordered_json& summary, const SceneLoadRecorder& scenes) {
    nlohmann::ordered_json loads = nlohmann::ordered_json::array();
    for (const SceneLoadRecorder::Load& load : scenes.loads())
        loads.push_back({{"scene", load.scene}, {"t", load.seconds}});
    summary["scenes"] = loads;
    // Made an array from the start, so a run without an adverts manager gives [] and not null.
    nlohmann::ordered_json ads = nlohmann::ordered_json::array();
    if (const Ads_Manager* manager = Ads_Manager::Instance.get())
        for (const Ads_Manager::ShownAd& shown : manager->shownAds)
            ads.push_back({{"format", shown.format}, {"t", shown.seconds}});
    summary["ads"] = ads;
    summary["analytics_events"] = AnalyticsServices::Current().analytics.eventsLogged();
}

}  // namespace sc
