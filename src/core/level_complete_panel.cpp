/*
 * Turns a level's results into a credited reward and an animated display. set_stats prices the
 * results through LevelReward, credits the total and starts two animations: count-ups that Update
 * advances each frame, and a coroutine that reveals the stars. The doubling depends on an order of
 * flags: the reward must be credited, then Earn2XReward must have asked, and only then does the
 * reward event pay. Buttons that leave the scene first check the game state and then claim the
 * exit through UIManager::BeginLeaving, so only one of them can go ahead.
 */
#include "core/level_complete_panel.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/level_reward.h"
#include "core/panel_actions.h"
#include "core/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

constexpr double kStarInterval = 0.5;  // seconds of game time before each star
constexpr int kMostStars = 3;
constexpr const char* kButtonSound = "Store_Open";

bool TakesPress(const char* press) { return PanelTakesPress(GameState::LevelComplete, press); }

}  // namespace

void LevelCompletePanel::OnEnable() {
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->AddListener(*this, &LevelCompletePanel::HandleUserEarnedReward);
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->AddListener(*this,
                                             &LevelCompletePanel::HandleOnGameStateChangedEvent);
}

void LevelCompletePanel::OnDisable() {
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->RemoveListener(*this,
                                                &LevelCompletePanel::HandleUserEarnedReward);
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->RemoveListener(
            *this, &LevelCompletePanel::HandleOnGameStateChangedEvent);
}

void LevelCompletePanel::set_stats(int front_flip_count, int back_flip_count, int coinsToAdd,
                                   int starsToShow) {
    // A repeated call stops here, before any figure changes, so the amount kept for doubling
    // remains the one that was credited.
    if (rewardCredited) {
        Log::Warning("LevelCompletePanel: the level's reward is credited already");
        return;
    }
    // Negative counts become 0, so the reward can't fall below the challenge points. With 2 front
    // flips, 1 back flip and 10 coins the total is 100 + 50 + 500 + 500 = 1150.
    const LevelReward reward{std::max(0, front_flip_count), std::max(0, back_flip_count),
                             std::max(0, coinsToAdd), true};
    totalCoinsEarned = reward.total();
    if (totalCoinsText) totalCoinsText->text = Format("{0}", totalCoinsEarned);
    if (level_num_text) {
        const GameManager* game = GameManager::Instance.get();
        level_num_text->text = Format("LEVEL # {0}", game ? game->GetCurrentLevel() : 1);
    }
    coinsEarnedInLevel = reward.collected();
    challangePointsEarned = reward.challenge();
    // Set before the credit, so a nested call during CreditCoins would already be turned away.
    rewardCredited = true;
    CreditCoins(totalCoinsEarned);
    if (front_f) front_f->text = RewardLine(reward.front());
    if (back_f) back_f->text = RewardLine(reward.back());
    CountUpToTarget(0, challangePointsEarned, challegne);
    CountUpToTarget(0, coinsEarnedInLevel, collected);
    StartCoroutine(RevealStars(std::clamp(starsToShow, 0, kMostStars)));
}

// Any count on the same text is removed first; otherwise two counts would write to one line in the
// same frame. A count that Advance(0) reports as finished is not queued.
void LevelCompletePanel::CountUpToTarget(int start, int target, const Ref<Text>& text) {
    std::erase_if(countUps_, [&](const CountUp& c) { return c.text == text; });
    CountUp count{text, start, target};
    if (count.Advance(0)) countUps_.push_back(count);
}

void LevelCompletePanel::Update() {
    // Unscaled time keeps the figures moving even if game time is stopped, whereas the stars wait
    // in game time.
    const float frame = Time::unscaledDeltaTime();
    // The predicate does the advancing as well as the test: each count moves one frame, and those
    // that report they are done are dropped.
    std::erase_if(countUps_, [&](CountUp& c) { return !c.Advance(frame); });
}

// Waits before each star, so three stars appear at about 0.5, 1.0 and 1.5 s, with the sounds
// "1_Star" to "3_Star".
Routine LevelCompletePanel::RevealStars(int count) {
    for (int i = 0; i < count; ++i) {
        co_await WaitForSeconds{kStarInterval};
        Log::Info("LevelCompletePanel: {0} star objects", stars.size());
        // The list may be shorter than the number earned, or hold an empty entry. With 3 earned
        // and 2 pictures, two are shown and the third turn logs an error and ends the routine.
        GameObject* star = i < static_cast<int>(stars.size()) ? stars[i].get() : nullptr;
        if (!star) {
            Log::Error("Stars count: [{0}] while star is [{1}]", stars.size(), count);
            co_return;
        }
        PlayPanelSound(f_mod_sound_name, Format("{0}_Star", i + 1));
        star->SetActive(true);
    }
}

void LevelCompletePanel::NextButton() {
    // The state check comes first, so a press refused by it never claims the exit and cannot block
    // a later button.
    if (!TakesPress("Next") || !UIManager::BeginLeaving()) return;
    PlayPanelSound(f_mod_sound_name, kButtonSound);
    if (GameManager* game = GameManager::Instance.get()) game->next_level();
    HideLargeBanner();
}

void LevelCompletePanel::RestartButton() {
    if (!TakesPress("Restart")) return;
    HideSmallBanner();
    HideLargeBanner();
    if (restartProcessStarted || !UIManager::BeginLeaving()) return;
    restartProcessStarted = true;
    if (GameManager* game = GameManager::Instance.get()) game->SwitchScene(ActiveSceneIndex());
}

void LevelCompletePanel::HomeButton() {
    if (!TakesPress("Home") || !UIManager::BeginLeaving()) return;
    PlayPanelSound(f_mod_sound_name, kButtonSound);
    SwitchOffLevelSounds();
    HideLargeBanner();
    PlayPanelSound(f_mod_sound_name, kButtonSound);
    ShowInterstitialThenGoHome(false);
}

void LevelCompletePanel::Earn2XReward() {
    // Without a credited reward there is nothing to double, and after one payment the advert is
    // not requested again.
    if (!TakesPress("Earn2X") || rewardDoubled || !rewardCredited) return;
    HideLargeBanner();
    doubleRequested = true;
    RequestRewardedVideo("Earn2X");
}

void LevelCompletePanel::HandleUserEarnedReward(std::string rewardInfo) {
    // The event also carries rewards asked for elsewhere, such as the fail panel's "SkipLevel";
    // the string tells them apart.
    if (rewardInfo != "Earn2X") return;
    if (!doubleRequested || rewardDoubled || !rewardCredited ||
        !TakesPress("the Earn2X reward")) {
        Log::Info("LevelCompletePanel: an Earn2X reward this panel did not ask for is ignored");
        return;
    }
    // Set before paying, so a second event finds the doubling done.
    rewardDoubled = true;
    CountUpToTarget(challangePointsEarned, 2 * challangePointsEarned, challegne);
    CountUpToTarget(coinsEarnedInLevel, 2 * coinsEarnedInLevel, collected);
    // Adds the same total once more: 1150 credited earlier plus 1150 now makes the 2300 shown. The
    // stored amounts stay undoubled, which is why the lines above and below multiply by 2.
    CreditCoins(totalCoinsEarned);
    if (totalCoinsText) totalCoinsText->text = Format("{0}", 2 * totalCoinsEarned);
}

void LevelCompletePanel::HandleOnGameStateChangedEvent(GameState gameState) {
    if (gameState == GameState::LevelComplete) PauseLevelSounds(true);
}

void LevelCompletePanel::Describe(Fields<LevelCompletePanel>& f) {
    f.add("challegne", &LevelCompletePanel::challegne)
        .add("front_f", &LevelCompletePanel::front_f)
        .add("back_f", &LevelCompletePanel::back_f)
        .add("collected", &LevelCompletePanel::collected)
        .add("totalCoinsText", &LevelCompletePanel::totalCoinsText)
        .add("level_num_text", &LevelCompletePanel::level_num_text)
        .add("stars", &LevelCompletePanel::stars)
        .add("f_mod_sound_name", &LevelCompletePanel::f_mod_sound_name)
        .add("OnUserEarnedRewardEvent", &LevelCompletePanel::OnUserEarnedRewardEvent)
        .add("OnGameStateChangedEvent", &LevelCompletePanel::OnGameStateChangedEvent)
        .add("restartProcessStarted", &LevelCompletePanel::restartProcessStarted);
    f.op("NextButton", &LevelCompletePanel::NextButton)
        .op("RestartButton", &LevelCompletePanel::RestartButton)
        .op("HomeButton", &LevelCompletePanel::HomeButton)
        .op("Earn2XReward", &LevelCompletePanel::Earn2XReward);
}

}  // namespace sc
