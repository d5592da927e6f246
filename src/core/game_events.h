#pragma once
// Every event of the game, each its own asset class with its payload and the group designers
// find it under. What raises and what hears each one is said where that happens.

#include <memory>
#include <string>

#include "core/game_event_asset.h"
#include "core/game_state.h"
#include "level/prop_item_coordinate.h"
#include "level/prop_type.h"

namespace sc {

class Checkpoint;
class EventAssetRegistry;

/// Payload: true just before an advert comes on screen, false once it is on or did not come.
class OnAdShown final : public GameEventAssetOf<bool> {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnAdsInitializationComplete final : public GameEventAsset {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnCheckPointAdded final : public GameEventAssetOf<Checkpoint&> {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnCheckPointCrossed final : public GameEventAssetOf<Checkpoint&> {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnCutSceneStarted final : public GameEventAsset {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnCutSceneEnded final : public GameEventAsset {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnGameStateChanged final : public GameEventAssetOf<GameState> {
public:
    static constexpr EventGroup group = EventGroup::GameEvent;
};
/// Payload: the kind of hazard the car met ("Hammer", "Magnet"), counted by the run summary.
class OnHazardHit final : public GameEventAssetOf<std::string> {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnLevelStarted final : public GameEventAsset {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnPlayerDead final : public GameEventAsset {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnPlayerRespawned final : public GameEventAsset {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnPropDestroyed final
    : public GameEventAssetOf<PropType, std::shared_ptr<PropItemCoordinate>> {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnRemoteConfigLoaded final : public GameEventAsset {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnRewardedAdFailedToShow final : public GameEventAsset {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};
class OnSplashAnimationEnded final : public GameEventAsset {
public:
    static constexpr EventGroup group = EventGroup::GameEvent;
};
/// Payload: the reward key the requester gave.
class OnUserEarnedReward final : public GameEventAssetOf<std::string> {
public:
    static constexpr EventGroup group = EventGroup::GameEvent;
};
class OnUserHitObstacle final : public GameEventAssetOf<PropType> {
public:
    static constexpr EventGroup group = EventGroup::LevelEvent;
};

/// Makes every event class known by its name and declares the game's one asset of each, under the
/// name a new asset of that class gets: the class name, or "OnLevelStartedEvent".
void DeclareGameEvents(EventAssetRegistry& events);

}  // namespace sc
