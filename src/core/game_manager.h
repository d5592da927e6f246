#pragma once
// The one controller of the gameplay scene. It builds the level and the player's car, runs the
// opening (intro sound and 3-2-1 countdown), owns the level's game state and announces every
// change through OnGameStateChanged, and drives the two endings of a level: the finish sequence
// and the fail sequence, each with its delay, interstitial advert and analytics. It also keeps the
// coin and fail counters, the HUD's coin text and distance bar, and moves to the next level,
// switches scenes and pauses.

#include <string>
#include <vector>

#include "audio/fmod_event_manager.h"
#include "core/base_component.h"
#include "core/fail_type.h"
#include "core/game_events.h"
#include "core/game_state.h"
#include "level/environment_light_dictionary.h"
#include "platform/engine/routine.h"
#include "platform/engine/template.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "save/game_data.h"
#include "save/game_tables.h"

namespace sc {

class LevelCompletePanel;
class LevelItemsContainer;

class GameManager final : public BaseComponent {
public:
    /// The level templates of every environment.
    struct Environment_Item {
        GameobjectDictionary LevelPrefabs;  ///< per environment, its levels in order (0 = level 1)

        static void Describe(Fields<Environment_Item>& f);
    };

    static inline Ref<GameManager> Instance;

    int level_in = 0;         ///< zero-based level being played in the selected environment
    int coinsToAdd = 0;       ///< coins picked up in this attempt
    int totalLevelCoins = 0;  ///< coins the level holds; each coin spawner adds its count
    int backflipsToAdd = 0;   ///< back flips of this attempt
    int frontFlipsToAdd = 0;  ///< front flips of this attempt
    std::string f_mod_sound_name;  ///< the last one-shot this component played
    std::vector<TemplateRef> player_cars;  ///< one car template per garage car index
    Environment_Item EnvironmentItems;     ///< the level templates
    Ref<GameObject> Player;   ///< the car of this attempt
    float total_dist = 0;     ///< straight distance from start to finish, metres
    Ref<Text> CountdownText;  ///< countdown digits; its parent is the countdown display
    Ref<Text> CoinsAchievedText;  ///< HUD coin counter
    Ref<Text> total_coins;
    Ref<Text> level_number_text;  ///< "Level: N"
    Ref<Image> DistanceBar;   ///< HUD progress bar
    Ref<Image> f_bar;
    Ref<Image> display_flip_img;
    bool isreached = false;        ///< the car has touched the finish
    bool HasLevelStarted = false;  ///< the opening has ended
    Ref<Transform> finalPosition;     ///< the level's finish point
    Ref<Transform> startingPosition;  ///< the level's start point
    Ref<GameObject> coin_base;  ///< HUD coin icon that flying coins head for
    TemplateRef coin_prefab;    ///< effect created at the car on each flip
    int fail_counter = 3;       ///< fails left before the next one ends the level
    Ref<sc::LevelCompletePanel> LevelCompletePanel;  ///< receives the results
    Ref<LevelItemsContainer> CurrentLevelItemContainer;  ///< the level copy's container
    OnCutSceneStarted* CutSceneStartedEvent = nullptr;
    OnCutSceneEnded* CutSceneEndedEvent = nullptr;
    OnLevelStarted* LevelStartedEvent = nullptr;
    sc::OnGameStateChanged* OnGameStateChangedEvent = nullptr;
    EnvironmentLightDictionary EnvironmentLights;  ///< light data per environment
    GameState _currentGameState = GameState::Loading;
    bool finishSequenceStarted = false;  ///< the finish sequence runs only once
    bool pausePending = false;  ///< a pause waits for its interstitial

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Builds the level and the car and starts the opening.
    void Start() override;
    /// The distance bar, once every frame's updates are done.
    void LateUpdate() override;

    void SetGameState(GameState state);
    GameState GetGameState() const { return _currentGameState; }
    GameState CurrentGameState() const { return _currentGameState; }
    /// The 1-based level number.
    int GetCurrentLevel() const { return level_in + 1; }
    /// The save record's selected environment (None without a record).
    GameplayEnvironment CurrentSelectedEnvironment() const;
    /// The save record's unlocked level index of the selected environment.
    int latestUnlockedLevel() const;

    /// Refreshes the HUD coin text: "collected/total", or just the count once all are in.
    void UpdateLevelCoins();
    void coin_detail_shows();
    void AddFrontFlip() { ++frontFlipsToAdd; }
    void AddBackflip() { ++backflipsToAdd; }
    /// Starts the finish sequence, once.
    void finish_state();
    /// Counts a fail and starts the fail sequence; the fourth fail of an attempt ends the level.
    void ReduceFailCounter(FailType fail_type);
    /// Ends the level as failed at once.
    void TriggerFailState();
    /// Asks for the rewarded advert that respawns the car.
    void RespawnWithAds();
    /// Moves on to the next level of the environment (after the last: the first) and reloads.
    void next_level();
    /// Pauses a running level, after the interstitial if one is shown; ignored outside
    /// GamePlay and while a pause is already on its way.
    void pause_game();
    /// Leaves for the scene of that build index, 1 s later.
    void SwitchScene(int scene_index);
    void EndCutScene();
    /// Pins the car to the track plane and pushes it forward.
    void ApplyForceOnVehicle();
    /// Straight distance from the car to point, metres; infinite without a car.
    float GetPlayerDistance(Vec3 point) const;
    /// Local position of the start point.
    Vec3 GetStartPosition() const;
    LevelItemsContainer* GetCurrentLevelObject() const;
    int GetFailCounter() const { return fail_counter; }
    /// Destroys the car, the level copy and the driving controls once the level has ended.
    void UnloadUnnecessaryObjects();

    static void Describe(Fields<GameManager>& f);

private:
    void BuildLevel(GameplayEnvironment environment);
    void SpawnCar(const GameData& record, GameplayEnvironment environment);
    void PushCarOffStart(GameplayEnvironment environment);
    void BeginOpening(GameplayEnvironment environment);
    Routine StartCountDown();
    void DisableCountDown();
    void HandleCutSceneEnded();

    Routine StartFinishSequence();
    void FinishAfterInterstitial(bool shown);
    /// Scores the stars of the level just completed into the record; the score.
    int ScoreStars(GameData& record) const;
    /// Hands the attempt's results to the level complete panel.
    void ShowStats(int score);
    void fail_state(bool final, FailType fail_type);
    Routine StartFailSequence(GameState newstate, FailType fail_type);
    void FailAfterInterstitial(bool shown);
    void PauseAfterInterstitial(bool shown);
    Routine SceneChangeRoutine(int scene_index);

    /// Whether a fail reported now counts (see the definition).
    bool AcceptsFail() const;
    /// Asks the ad manager for an interstitial and continues with `then` (shown or not).
    void ShowInterstitial(void (GameManager::*then)(bool shown));
    /// With no interstitial shown, the large banner takes the small one's place.
    void ShowLargeBannerInstead();
    /// Plays a one-shot of the Gameplay or UI category and remembers its name.
    void PlaySound(FmodEventmanager category, const std::string& name);
    static GameData* Record();

    bool failUnderWay_ = false;     ///< a fail is being handled; GamePlay again re-arms
    bool finalFailStarted_ = false;  ///< the level is failing for good
};

}  // namespace sc
