/*
 * Runs one attempt at a level, from the save record to its end. Start reads the chosen environment
 * and level, builds the level, places the car from the level's container and opens in CutScene.
 * SetGameState stores and announces each change, and reports of falls, finishes and pauses are
 * accepted or refused by that state together with flags that cover the waits in between. The
 * endings and the pause share one pattern: ask for an interstitial, then carry on in a member
 * callback that learns whether it was shown.
 */
#include "core/game_manager.h"

#include "ads/ads_manager.h"
#include "ads/rewarded_ad_loading_panel.h"
#include "audio/sound_manager.h"
#include "core/checkpoint_controller.h"
#include "core/level_complete_panel.h"
#include "core/level_end_delays.h"
#include "level/level_items_container.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "save/hub.h"
#include "save/save_manager.h"
#include "telemetry/fba_manager.h"
#include "vehicle/car_controller.h"
#include "vehicle/inputs.h"

namespace sc {
namespace {

struct CountdownStep {
    const char* text;   // shown in the countdown text
    const char* sound;  // Gameplay one-shot
    double wait;        // seconds of game time before the next step
};
// The waits add up to 3.95 s (3 x 1.15 + 0.5), which is how long the countdown holds the opening.
constexpr CountdownStep kCountdown[] = {
    {"3", "Countdown", 1.15}, {"2", "Countdown", 1.15}, {"1", "Countdown", 1.15},
    {"GO!", "Countdown_GO", 0.5}};

constexpr int kSchoolBus = 3;         // car index whose body sits 3 units lower at the start
constexpr float kInterstitialDelay = 2;  // seconds every interstitial request waits

std::string Name(GameplayEnvironment environment) { return std::string(EnumName(environment)); }

// The start point's rotation with its y part dropped, brought back to a unit rotation: a start
// point turned only about the vertical gives the unrotated car.
Quat SpawnRotation(Quat start) {
    // In w, x, y, z order, a quarter turn about the vertical is about (0.707, 0, 0.707, 0).
    // Without y, (0.707, 0, 0, 0) remains, and dividing by its length gives (1, 0, 0, 0).
    const Quat flattened(start.w, start.x, 0, start.z);
    const float length = glm::length(flattened);
    // A half turn about the vertical has all its length in y, so almost nothing remains; the test
    // avoids dividing by it.
    return length > 1e-6f ? flattened / length : Quat(1, 0, 0, 0);
}

}  // namespace

void GameManager::Environment_Item::Describe(Fields<Environment_Item>& f) {
    f.add("LevelPrefabs", &Environment_Item::LevelPrefabs);
}

// The pointer leads into the hub's own database, so a write through it changes the live record
// before any SaveData call. It is null without a HUB; callers test for that.
GameData* GameManager::Record() {
    HUB* hub = HUB::Instance();
    return hub ? &hub->database : nullptr;
}

GameplayEnvironment GameManager::CurrentSelectedEnvironment() const {
    const GameData* record = Record();
    return record ? record->SelectedEnvironment : GameplayEnvironment::None;
}

int GameManager::latestUnlockedLevel() const {
    const GameData* record = Record();
    return record ? record->GetLatestUnlockedLevel() : 0;
}

// Creation and enabling.

void GameManager::Awake() {
    Instance = this;
    if (SoundManager* sound = SoundManager::Instance.get(); sound && sound->IsMainMenuValid())
        sound->StopMainMenuMusic();
}

// StartCountDown and EndCutScene just raise this event; the subscription is what brings them to
// HandleCutSceneEnded. Without the asset, or while this component is disabled, that handler does
// not run.
void GameManager::OnEnable() {
    if (CutSceneEndedEvent)
        CutSceneEndedEvent->AddListener(*this, &GameManager::HandleCutSceneEnded);
}

void GameManager::OnDisable() {
    if (CutSceneEndedEvent)
        CutSceneEndedEvent->RemoveListener(*this, &GameManager::HandleCutSceneEnded);
}

// Level start.

void GameManager::Start() {
    const GameData* record = Record();
    if (!record) {
        Log::Error("GM: no progress record (HUB); the level cannot start");
        return;
    }
    const GameplayEnvironment environment = record->SelectedEnvironment;
    // The record counts levels from 1 and level_in from 0: level 3 gives level_in 2, the third
    // template.
    level_in = record->GetLevelToLoad(environment) - 1;
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->CreateGamePlayMusic();
        sound->CreateGamePlayAmbience(environment);
    }
    // The order matters: SpawnCar reads the container that BuildLevel stores, and the distance
    // below needs the start and finish points that SpawnCar copies from it.
    BuildLevel(environment);
    SpawnCar(*record, environment);
    if (finalPosition && startingPosition)
        total_dist = Distance(finalPosition->position(), startingPosition->position());
    if (level_number_text) level_number_text->text = Format("Level: {0}", level_in + 1);
    BeginOpening(environment);
}

void GameManager::BuildLevel(GameplayEnvironment environment) {
    Log::Info("Trying to set lightning for mode: {0} :level num: {1}", environment, level_in);
    const GameobjectArray* levels = EnvironmentItems.LevelPrefabs.Find(environment);
    // An unlisted environment, an index outside the list and an empty entry all end as a null
    // level. Start still goes on, and SpawnCar then works from the origin.
    const bool inRange = levels && level_in >= 0 &&
                         level_in < static_cast<int>(levels->ObjectItem.size());
    const Template* level = inRange ? levels->ObjectItem[level_in].get() : nullptr;
    if (!level) {
        Log::Error("GM: no level template for {0} level {1}", environment, level_in + 1);
        return;
    }
    GameObject& copy = Instantiate(*level);
    CurrentLevelItemContainer = copy.GetComponent<LevelItemsContainer>();
    if (!CurrentLevelItemContainer) {
        Log::Error("GM: level {0} of {1} has no LevelItemsContainer on its root", level_in + 1,
                   environment);
        return;
    }
    const EnvironmentLight* light = EnvironmentLights.Find(environment);
    CurrentLevelItemContainer->SetQualityPreference(light ? *light : EnvironmentLight{});
}

void GameManager::SpawnCar(const GameData& record, GameplayEnvironment environment) {
    const int car = record.currentlySelectedCarIndex;
    Log::Info("Level {0} : Car = {1} - env_items cars count is: {2}", level_in, car,
              player_cars.size());
    // An index outside the list or an empty slot leaves Player unset, while the checkpoint and the
    // level's two points are still stored below.
    const bool known = car >= 0 && car < static_cast<int>(player_cars.size()) && player_cars[car];
    if (!known) Log::Info("Car obj is NULL ");

    LevelItemsContainer* level = CurrentLevelItemContainer.get();
    const Transform* start = level ? level->start_pos.get() : nullptr;
    Vec3 position = start ? start->position() : Vec3(0);
    // A start at height 10 puts this car at 7, and the checkpoint saved below gets the same
    // lowered position.
    if (car == kSchoolBus) position.y -= 3;
    const Quat rotation = SpawnRotation(start ? start->rotation() : Quat(1, 0, 0, 0));
    Log::Info("carRotation is {0}", rotation);
    Log::Info("carPosition is {0}", position);
    if (known) Player = Instantiate(player_cars[car], position, rotation);
    if (CheckpointController* checkpoints = CheckpointController::Instance.get())
        checkpoints->SaveCheckpointManual(position);
    if (level) {
        startingPosition = level->start_pos;
        finalPosition = level->final_pos;
    }
    PushCarOffStart(environment);
}

// Two desert levels open with the car thrown off its start.
void GameManager::PushCarOffStart(GameplayEnvironment environment) {
    if (environment != GameplayEnvironment::Desert || !Player) return;
    CarController* car = Player->GetComponent<CarController>();
    if (!car) return;
    const Transform& body = Player->transform();
    // level_in counts from 0, so these are levels 3 (forward and up) and 5 (forward and down,
    // harder).
    if (level_in == 2) car->AddForce(body.forward() + body.up(), 60000, ForceMode::Impulse);
    if (level_in == 4) car->AddForce(body.forward() - body.up(), 90000, ForceMode::Impulse);
}

void GameManager::BeginOpening(GameplayEnvironment environment) {
    // Set before anything can end the opening, because HandleCutSceneEnded moves to GamePlay from
    // CutScene alone. Listeners of the started event already see it too.
    SetGameState(GameState::CutScene);
    if (CutSceneStartedEvent) CutSceneStartedEvent->InvokeEvent();
    PlaySound(FmodEventmanager::Gameplay, "Game_Intro");
    if (FBAManager* analytics = FBAManager::Instance.get())
        analytics->levelStart(Name(environment), Format("Level_Start_{0}", GetCurrentLevel()));

    // Desert level 2 opens with the car hanging in the magnet, which ends the opening itself.
    const bool magnetOpening = environment == GameplayEnvironment::Desert && level_in == 1;
    // Neither case starts the countdown coroutine, so nothing here leads to the ended event; the
    // state stays CutScene until that event comes another way, such as EndCutScene.
    if (magnetOpening || environment == GameplayEnvironment::None)
        DisableCountDown();
    else
        StartCoroutine(StartCountDown());
}

Routine GameManager::StartCountDown() {
    for (const CountdownStep& step : kCountdown) {
        if (CountdownText) CountdownText->text = step.text;
        PlaySound(FmodEventmanager::Gameplay, step.sound);
        co_await WaitForSeconds{step.wait};
    }
    DisableCountDown();
    if (CutSceneEndedEvent) CutSceneEndedEvent->InvokeEvent();
}

void GameManager::DisableCountDown() {
    if (CountdownText)
        if (Transform* display = CountdownText->transform().parent())
            display->gameObject().SetActive(false);
    UpdateLevelCoins();
}

// Two questions decide the outcome: is this the first end, and is the state still CutScene? A
// first end starts the level and its sounds even after a fail. A later end skips that but still
// turns CutScene into GamePlay; in other states it is ignored.
void GameManager::HandleCutSceneEnded() {
    const bool inCutScene = _currentGameState == GameState::CutScene;
    if (HasLevelStarted && !inCutScene) {
        Log::Info("GM: cut-scene end ignored in {0}", _currentGameState);
        return;
    }
    if (!HasLevelStarted) {
        // Listeners run before HasLevelStarted is set and before the change to GamePlay, so one
        // that reads the state finds CutScene or the fail that interrupted it.
        if (LevelStartedEvent) LevelStartedEvent->InvokeEvent();
        HasLevelStarted = true;
        if (SoundManager* sound = SoundManager::Instance.get()) {
            sound->GamePlayMusic();
            sound->EnvironmentAmbience();
        }
    }
    // A car failed during the opening keeps its fail: the respawn returns it to GamePlay.
    if (inCutScene)
        SetGameState(GameState::GamePlay);
    else
        Log::Info("GM: the opening ended in {0}; the state stays", _currentGameState);
    UpdateLevelCoins();
}

void GameManager::EndCutScene() {
    if (CutSceneEndedEvent) CutSceneEndedEvent->InvokeEvent();
}

// State.

void GameManager::SetGameState(GameState state) {
    // Play again after the respawn (or a resume over the offer) lets the next fall count.
    if (state == GameState::GamePlay &&
        (_currentGameState == GameState::Respawn || _currentGameState == GameState::Paused))
        failUnderWay_ = false;
    if (FBAManager* analytics = FBAManager::Instance.get())
        analytics->SetCustomKey(EventState::Application_State, std::string(EnumName(state)));
    _currentGameState = state;
    if (OnGameStateChangedEvent) OnGameStateChangedEvent->InvokeEvent(state);
    Log::Info("GM: Changed game state to : {0}", state);
    if (Ads_Manager* ads = Ads_Manager::Instance.get()) {
        // The field is read here instead of the argument: if a listener set another state during
        // the event, the banner follows that later state.
        if (_currentGameState == GameState::GamePlay)
            ads->ShowSmallAdmobBanner();
        else
            ads->HideSmallAdmobBanner();
    }
}

// HUD.

void GameManager::UpdateLevelCoins() {
    Log::Info("Coins - Updating Level Coins Existing:{0} Total:{1}", coinsToAdd, totalLevelCoins);
    if (!CoinsAchievedText) return;
    CoinsAchievedText->text = coinsToAdd < totalLevelCoins
                                  ? Format("{0}/{1}", coinsToAdd, totalLevelCoins)
                                  : Format("{0}", coinsToAdd);
}

void GameManager::coin_detail_shows() {
    ++coinsToAdd;
    UpdateLevelCoins();
}

void GameManager::LateUpdate() {
    if (_currentGameState != GameState::GamePlay || !DistanceBar || !Player || !finalPosition ||
        total_dist <= 0)
        return;
    // With the start at z 0, the finish straight ahead at z 200 and the car at z 50, 150 remain
    // and the bar gets 1 - 150 / 200 = 0.25. The total_dist test above keeps this from dividing by
    // zero.
    const float remaining = finalPosition->position().z - Player->transform().position().z;
    DistanceBar->SetFillAmount(1 - remaining / total_dist);
}

// Finish.

void GameManager::finish_state() {
    Log::Info("Finish State Invoked");
    if (_currentGameState == GameState::LevelComplete || finishSequenceStarted) return;
    // A wreck or a fallen car rolling into the finish does not complete the level.
    if (failUnderWay_ || _currentGameState != GameState::GamePlay) {
        Log::Info("GM: finish ignored in {0}{1}", _currentGameState,
                  failUnderWay_ ? ", a fail is under way" : "");
        return;
    }
    StartCoroutine(StartFinishSequence());
}

Routine GameManager::StartFinishSequence() {
    // A plain pointer, used before the wait below and not after it, because the car may be gone
    // when the coroutine resumes.
    CarController* car = CarController::Instance.get();
    if (car) car->DisableSmokeParticles();
    finishSequenceStarted = true;
    SetGameState(GameState::PreComplete);
    Log::Info("StartFinishSequence(): {0}", GameState::LevelComplete);
    if (car) car->DerailCarFromTrack(true);

    const GameplayEnvironment environment = CurrentSelectedEnvironment();
    co_await WaitForSeconds{CompleteDelay(environment, GetCurrentLevel())};
    if (FBAManager* analytics = FBAManager::Instance.get())
        analytics->levelComplete(Name(environment),
                                 Format("Level_Complete_{0}", GetCurrentLevel()));
    ShowInterstitial(&GameManager::FinishAfterInterstitial);
}

void GameManager::FinishAfterInterstitial(bool shown) {
    SetGameState(GameState::LevelComplete);
    UnloadUnnecessaryObjects();
    if (!shown) ShowLargeBannerInstead();
    const GameplayEnvironment environment = CurrentSelectedEnvironment();
    const int n = GetCurrentLevel();
    if (FBAManager* analytics = FBAManager::Instance.get())
        analytics->LogFirebaseEvent("ad_impression", Format("{0}_level_number", environment), n);

    // Finishing level 3 gives n = 3, the index of level 4; the comparison keeps a replay of an
    // early level from taking back later unlocks. Without a record nothing is scored, saved or
    // shown.
    if (GameData* record = Record()) {
        // n, the level number, is also the zero-based index of the level now unlocked.
        if (record->GetLatestUnlockedLevel() < n) record->SetLatestUnlockedLevel(n);
        // One save once the stars are scored too, so the file holds all the player earned.
        const int score = ScoreStars(*record);
        SaveManager::SaveData("");
        ShowStats(score);
    }
}

// The record keeps the better score, but the return value is this attempt's: after an earlier 3, a
// run worth 0 leaves 3 stored and sends 0 to the panel.
int GameManager::ScoreStars(GameData& record) const {
    const std::string key = Format("Level_{0}", GetCurrentLevel());
    const int previous = record.GetLevelScore(key);
    int score = 0;
    // Without this test a level that has no coins would score 3, since 0 >= 0 holds. With 20
    // coins, collecting 20 gives 3 and 19 gives 0.
    if (totalLevelCoins != 0) {
        Log::Info("Calculating Level Stars: coinsCollected{0} : total {1}", coinsToAdd,
                  totalLevelCoins);
        // Three stars for every coin, none for a missing one; a level never scores above three.
        score = coinsToAdd >= totalLevelCoins ? 3 : 0;
    }
    if (previous < score) record.SetLevelStarScore(key, score);
    return score;
}

void GameManager::ShowStats(int score) {
    // The flips of the whole attempt: the car's own counters are per jump and reset on landing.
    if (sc::LevelCompletePanel* panel = LevelCompletePanel.get())
        panel->set_stats(frontFlipsToAdd, backflipsToAdd, coinsToAdd, score);
}

// Fails.

// A fail counts once per fall, and only while the car is being played: in the opening or in
// GamePlay, with no fail or finish already under way. The respawn re-arms it.
bool GameManager::AcceptsFail() const {
    // The state alone would let a second fail in, because a final fall stays in GamePlay until its
    // interstitial is answered. failUnderWay_ is cleared on the way back to GamePlay;
    // finalFailStarted_ is not cleared here, so it holds even through a resume.
    if (finishSequenceStarted || finalFailStarted_ || failUnderWay_) return false;
    return _currentGameState == GameState::CutScene || _currentGameState == GameState::GamePlay;
}

void GameManager::ReduceFailCounter(FailType fail_type) {
    if (!AcceptsFail()) {
        Log::Info("GM: {0} ignored in {1}", fail_type, _currentGameState);
        return;
    }
    // Reduced before the test: from the default 3, three fails leave 2, 1 and 0 and lead to
    // Respawn, and the fourth leaves -1 and is final.
    --fail_counter;
    fail_state(fail_counter < 0, fail_type);
}

void GameManager::TriggerFailState() {
    // "No thanks" on the respawn offer ends the level from the offer itself.
    const bool offerDeclined = _currentGameState == GameState::Respawn && !finalFailStarted_;
    // AcceptsFail refuses in Respawn, so declining needs its own way in. The first press sets
    // finalFailStarted_ through fail_state, and a second press is then refused.
    if (!offerDeclined && !AcceptsFail()) {
        Log::Info("GM: fail ignored in {0}", _currentGameState);
        return;
    }
    fail_state(true, FailType::FallFromRamp);
}

void GameManager::fail_state(bool final, FailType fail_type) {
    // Both flags are set before the coroutine starts, so another report in the same frame is
    // already refused.
    failUnderWay_ = true;
    finalFailStarted_ = finalFailStarted_ || final;
    if (CarController* car = CarController::Instance.get()) car->DerailCarFromTrack(true);
    Log::Info("Fail Counter is: {0}", fail_counter);
    StartCoroutine(StartFailSequence(final ? GameState::LevelFail : GameState::Respawn, fail_type));
}

Routine GameManager::StartFailSequence(GameState newstate, FailType fail_type) {
    // A blast holds PreFail for a delay that depends on environment and level; a fall keeps its
    // state and waits for the frame's end.
    if (fail_type == FailType::Blast) {
        SetGameState(GameState::PreFail);
        co_await WaitForSeconds{FailDelay(CurrentSelectedEnvironment(), GetCurrentLevel())};
    } else {
        co_await WaitForEndOfFrame{};
    }
    if (newstate == GameState::Respawn) {
        // The car stays where it is; the respawn itself returns the game to GamePlay.
        Log::Info("Setting game state {0}", newstate);
        SetGameState(GameState::Respawn);
    } else {
        ShowInterstitial(&GameManager::FailAfterInterstitial);
    }
}

void GameManager::FailAfterInterstitial(bool shown) {
    Log::Info("Setting game state {0}", GameState::LevelFail);
    SetGameState(GameState::LevelFail);
    // After the state change, so that the ad manager sees the fail panel it may show it over.
    if (!shown) ShowLargeBannerInstead();
    UnloadUnnecessaryObjects();
    if (FBAManager* analytics = FBAManager::Instance.get())
        analytics->levelFailed(Name(CurrentSelectedEnvironment()),
                               Format("Level_Failed_{0}", GetCurrentLevel()));
}

void GameManager::RespawnWithAds() {
    if (Ads_Manager* ads = Ads_Manager::Instance.get())
        ads->ShowRewardedVideo(kInterstitialDelay, "LevelRespawn");
}

// Moving on.

void GameManager::next_level() {
    GameData* record = Record();
    if (!record) {
        Log::Error("GM: no progress record (HUB); cannot move to the next level");
        return;
    }
    const GameplayEnvironment environment = record->SelectedEnvironment;
    // Counted on from the record, not from level_in. With 10 levels, 9 leads to 10, and 10 gives
    // 11, which wraps to 1.
    int n = record->GetLevelToLoad(environment) + 1;
    const int count = record->GetLevelCount(environment);
    Log::Info("Next Level Num is {0}: Total Level Count {1}", n, count);
    if (n > count) {
        n = 1;
        Log::Info("Next Level Num is {0}", n);
    }
    record->SetLevelToLoad(n);
    level_in = n - 1;
    if (record->GetLatestUnlockedLevel() < level_in) record->SetLatestUnlockedLevel(level_in);
    if (Ads_Manager* ads = Ads_Manager::Instance.get()) ads->HideLargeAdmobBanner();
    // Saved before the active scene is loaded again, whose new GameManager picks its level from
    // the record in Start.
    SaveManager::SaveData("");
    SceneManager& scenes = Engine::Current().scenes();
    scenes.LoadScene(scenes.activeScene().buildIndex);
}

void GameManager::pause_game() {
    if (pausePending || _currentGameState != GameState::GamePlay) {
        Log::Info("GM: pause ignored in {0}", _currentGameState);
        return;
    }
    // Set before the request, because without an ad manager PauseAfterInterstitial runs inside
    // that call and clears the flag. Set afterwards, it would block later pauses.
    pausePending = true;
    PlaySound(FmodEventmanager::UI, "Select");
    ShowInterstitial(&GameManager::PauseAfterInterstitial);
}

void GameManager::PauseAfterInterstitial(bool shown) {
    pausePending = false;
    // A fall or the finish during the interstitial's wait keeps its own panel.
    if (_currentGameState != GameState::GamePlay) return;
    SetGameState(GameState::Paused);
    if (RewardedAdLoadingPanel* panel = RewardedAdLoadingPanel::Instance.get())
        panel->ShowIconAndText(false);
    if (!shown) ShowLargeBannerInstead();
    Time::SetTimeScale(0);
}

void GameManager::SwitchScene(int scene_index) {
    // Loading applies at once, so fails, the finish and pauses are refused during the wait before
    // the load.
    SetGameState(GameState::Loading);
    StartCoroutine(SceneChangeRoutine(scene_index));
}

Routine GameManager::SceneChangeRoutine(int scene_index) {
    // This second is game time, so it does not pass while the time scale is 0; leaving a paused
    // game needs the scale restored first.
    co_await WaitForSeconds{1};
    Engine::Current().scenes().LoadSceneAsync(scene_index);
}

void GameManager::UnloadUnnecessaryObjects() {
    // The refs are emptied with the objects, so a second call finds no car or level. The container
    // is just a component; destroying its game object removes the level copy.
    if (Player) Destroy(*Player);
    Player.reset();
    if (CurrentLevelItemContainer) Destroy(CurrentLevelItemContainer->gameObject());
    if (Inputs* controls = Inputs::Instance.get()) Destroy(*controls);
    CurrentLevelItemContainer.reset();
}

// The car.

void GameManager::ApplyForceOnVehicle() {
    Rigidbody* body = Player ? Player->GetComponent<Rigidbody>() : nullptr;
    if (!body) {
        Log::Warning("GM: no car body to push");
        return;
    }
    // Locked before the push, which leaves the car movement along z, the direction of the impulse,
    // and rotation about x.
    body->SetConstraints(kFreezePositionX | kFreezePositionY | kFreezeRotationY | kFreezeRotationZ);
    body->AddForce(Vec3(0, 0, 70000), ForceMode::Impulse);
}

float GameManager::GetPlayerDistance(Vec3 point) const {
    // Infinity makes a test such as "closer than 20" fail without a car; 0 would pass it.
    return Player ? Distance(Player->transform().position(), point) : Mathf::Infinity;
}

LevelItemsContainer* GameManager::GetCurrentLevelObject() const {
    return CurrentLevelItemContainer.get();
}

Vec3 GameManager::GetStartPosition() const {
    return startingPosition ? startingPosition->localPosition() : Vec3(0);
}

// Services.

void GameManager::ShowInterstitial(void (GameManager::*then)(bool shown)) {
    // The callback holds a Ref instead of this: an answer that arrives after the manager is gone
    // then does nothing.
    auto callback = [self = Ref<GameManager>(this), then](bool shown) {
        if (GameManager* manager = self.get()) (manager->*then)(shown);
    };
    // Without an ad manager the callback runs at once with false, so endings and pauses still go
    // through.
    if (Ads_Manager* ads = Ads_Manager::Instance.get())
        ads->ShowInterstitial(kInterstitialDelay, std::move(callback));
    else
        callback(false);
}

void GameManager::ShowLargeBannerInstead() {
    if (Ads_Manager* ads = Ads_Manager::Instance.get()) {
        ads->HideSmallAdmobBanner();
        ads->ShowLargeAdmobBanner();
    }
}

void GameManager::PlaySound(FmodEventmanager category, const std::string& name) {
    f_mod_sound_name = name;
    SoundManager* sound = SoundManager::Instance.get();
    if (!sound) return;
    if (category == FmodEventmanager::UI)
        sound->play_oneshot(sound->sfx, category, f_mod_sound_name);
    else
        sound->play_oneshot(sound->gameplay, category, f_mod_sound_name);
}

void GameManager::Describe(Fields<GameManager>& f) {
    // pausePending, failUnderWay_ and finalFailStarted_ are not listed, so a new GameManager takes
    // them as false from their initialisers.
    f.add("level_in", &GameManager::level_in)
        .add("coinsToAdd", &GameManager::coinsToAdd)
        .add("totalLevelCoins", &GameManager::totalLevelCoins)
        .add("backflipsToAdd", &GameManager::backflipsToAdd)
        .add("frontFlipsToAdd", &GameManager::frontFlipsToAdd)
        .add("f_mod_sound_name", &GameManager::f_mod_sound_name)
        .add("player_cars", &GameManager::player_cars)
        .add("EnvironmentItems", &GameManager::EnvironmentItems)
        .add("Player", &GameManager::Player)
        .add("total_dist", &GameManager::total_dist)
        .add("CountdownText", &GameManager::CountdownText)
        .add("CoinsAchievedText", &GameManager::CoinsAchievedText)
        .add("total_coins", &GameManager::total_coins)
        .add("level_number_text", &GameManager::level_number_text)
        .add("DistanceBar", &GameManager::DistanceBar)
        .add("f_bar", &GameManager::f_bar)
        .add("display_flip_img", &GameManager::display_flip_img)
        .add("isreached", &GameManager::isreached)
        .add("HasLevelStarted", &GameManager::HasLevelStarted)
        .add("finalPosition", &GameManager::finalPosition)
        .add("startingPosition", &GameManager::startingPosition)
        .add("coin_base", &GameManager::coin_base)
        .add("coin_prefab", &GameManager::coin_prefab)
        .add("fail_counter", &GameManager::fail_counter)
        .add("LevelCompletePanel", &GameManager::LevelCompletePanel)
        .add("CurrentLevelItemContainer", &GameManager::CurrentLevelItemContainer)
        .add("CutSceneStartedEvent", &GameManager::CutSceneStartedEvent)
        .add("CutSceneEndedEvent", &GameManager::CutSceneEndedEvent)
        .add("LevelStartedEvent", &GameManager::LevelStartedEvent)
        .add("OnGameStateChangedEvent", &GameManager::OnGameStateChangedEvent)
        .add("EnvironmentLights", &GameManager::EnvironmentLights)
        .add("_currentGameState", &GameManager::_currentGameState)
        .add("finishSequenceStarted", &GameManager::finishSequenceStarted);
    f.op("UpdateLevelCoins", &GameManager::UpdateLevelCoins)
        .op("coin_detail_shows", &GameManager::coin_detail_shows)
        .op("AddFrontFlip", &GameManager::AddFrontFlip)
        .op("AddBackflip", &GameManager::AddBackflip)
        .op("finish_state", &GameManager::finish_state)
        .op("TriggerFailState", &GameManager::TriggerFailState)
        .op("RespawnWithAds", &GameManager::RespawnWithAds)
        .op("next_level", &GameManager::next_level)
        .op("pause_game", &GameManager::pause_game)
        .op("EndCutScene", &GameManager::EndCutScene)
        .op("ApplyForceOnVehicle", &GameManager::ApplyForceOnVehicle)
        .op("UnloadUnnecessaryObjects", &GameManager::UnloadUnnecessaryObjects);
}

}  // namespace sc
