/*
 * Holds the scene until advertising reports or a time limit passes, then starts one delayed load.
 * The event, the flag read on enabling and the watchdog all lead to
 * HandleAdsInitializationComplete, where moving_ lets only the first through.
 */
#include "core/load_scene.h"

#include "ads/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

namespace sc {

void LoadScene::OnEnable() {
    if (OnAdsInitializationCompleteEvent)
        OnAdsInitializationCompleteEvent->AddListener(*this,
                                                      &LoadScene::HandleAdsInitializationComplete);
    // Read after subscribing, so a report made before this point is caught by the flag and a later
    // one by the event.
    const Ads_Manager* ads = Ads_Manager::Instance.get();
    if (ads && ads->initializationComplete)
        HandleAdsInitializationComplete();
    else
        StartCoroutine(Watchdog());
}

void LoadScene::OnDisable() {
    if (OnAdsInitializationCompleteEvent)
        OnAdsInitializationCompleteEvent->RemoveListener(
            *this, &LoadScene::HandleAdsInitializationComplete);
}

void LoadScene::HandleAdsInitializationComplete() {
    if (moving_) return;
    moving_ = true;
    StartCoroutine(LoadAfterDelay());
}

Routine LoadScene::Watchdog() {
    co_await WaitForSecondsRealtime{kStartupWaitLimit};
    // The report came in time, so the load is already scheduled.
    if (moving_) co_return;
    Log::Warning("LoadScene: advertising did not report within {0} s; going on", kStartupWaitLimit);
    HandleAdsInitializationComplete();
}

Routine LoadScene::LoadAfterDelay() {
    // Added to the watchdog's 12 s, this makes about 16 s before loading when no report comes.
    co_await WaitForSeconds{4};
    SceneManager& scenes = Engine::Current().scenes();
    if (scene == currenscene::none) scenes.LoadSceneAsync(kInitializationSceneIndex);
    if (scene == currenscene::splash_to_menu) scenes.LoadSceneAsync(kMainMenuSceneIndex);
}

}  // namespace sc
