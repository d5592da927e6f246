/*
 * Fills the event registry with the game's event classes and assets. Each line of
 * DeclareGameEvents goes through one template helper, which makes the class known by name first
 * and then declares an asset of that class, so the two steps cannot drift apart. An event class
 * added to the header needs its own line here to get both.
 */
#include "core/game_events.h"

#include "platform/engine/event_asset_registry.h"

namespace sc {
namespace {

// T ties the two names to one class; the compiler cannot check the strings, so they must be kept
// right by hand.
template <class T>
void Declare(EventAssetRegistry& events, const std::string& className,
             const std::string& assetName) {
    events.DeclareClass<T>(className);
    events.Declare<T>(assetName);
}

}  // namespace

void DeclareGameEvents(EventAssetRegistry& events) {
    Declare<OnAdShown>(events, "OnAdShown", "OnAdShown");
    Declare<OnAdsInitializationComplete>(events, "OnAdsInitializationComplete",
                                         "OnAdsInitializationComplete");
    Declare<OnCheckPointAdded>(events, "OnCheckPointAdded", "OnCheckPointAdded");
    Declare<OnCheckPointCrossed>(events, "OnCheckPointCrossed", "OnCheckPointCrossed");
    Declare<OnCutSceneStarted>(events, "OnCutSceneStarted", "OnCutSceneStarted");
    Declare<OnCutSceneEnded>(events, "OnCutSceneEnded", "OnCutSceneEnded");
    Declare<OnGameStateChanged>(events, "OnGameStateChanged", "OnGameStateChanged");
    Declare<OnHazardHit>(events, "OnHazardHit", "OnHazardHit");
    // The class and asset names differ here, so a lookup by asset name needs the longer one.
    Declare<OnLevelStarted>(events, "OnLevelStarted", "OnLevelStartedEvent");
    Declare<OnPlayerDead>(events, "OnPlayerDead", "OnPlayerDead");
    Declare<OnPlayerRespawned>(events, "OnPlayerRespawned", "OnPlayerRespawned");
    Declare<OnPropDestroyed>(events, "OnPropDestroyed", "OnPropDestroyed");
    Declare<OnRemoteConfigLoaded>(events, "OnRemoteConfigLoaded", "OnRemoteConfigLoaded");
    Declare<OnRewardedAdFailedToShow>(events, "OnRewardedAdFailedToShow",
                                      "OnRewardedAdFailedToShow");
    Declare<OnSplashAnimationEnded>(events, "OnSplashAnimationEnded", "OnSplashAnimationEnded");
    Declare<OnUserEarnedReward>(events, "OnUserEarnedReward", "OnUserEarnedReward");
    Declare<OnUserHitObstacle>(events, "OnUserHitObstacle", "OnUserHitObstacle");
}

}  // namespace sc
