#include "menus/daily_reward_panel.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "core/panel_actions.h"
#include "menus/top_bar.h"
#include "menus/ui_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "save/hub.h"
#include "save/save_manager.h"

namespace sc {
namespace {

GameData* Record() {
    HUB* hub = HUB::Instance();
    return hub ? &hub->database : nullptr;
}

void PlayUi(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->play_oneshot(sound->sfx, FmodEventmanager::UI, name);
    }
}

bool AdvertReady() {
    const Ads_Manager* ads = Ads_Manager::Instance.get();
    return ads && ads->RewardIsAvailable();
}

}  // namespace

void DailyRewardBtn::UpdateReward(int reward_id) {
    if (DayID == 0) DayID = reward_id;
    UpdateUI();
}

void DailyRewardBtn::UpdateUI() {
    const GameData* data = Record();
    if (!data) return;
    const DayButtonState state = DailyRewardCalendar::ButtonState(*data, DayID);
    if (ClaimRewardText) ClaimRewardText->text = DailyRewardCalendar::ButtonText(state);
    if (rewardBtn) rewardBtn->interactable = state == DayButtonState::Claim;
    if (LockImages) {
        LockImages->SetActive(state == DayButtonState::CheckAfter24Hours ||
                              state == DayButtonState::Locked);
    }
}

void DailyRewardBtn::Describe(Fields<DailyRewardBtn>& f) {
    f.add("DayID", &DailyRewardBtn::DayID)
        .add("rewardBtn", &DailyRewardBtn::rewardBtn)
        .add("ClaimRewardText", &DailyRewardBtn::ClaimRewardText)
        .add("LockImages", &DailyRewardBtn::LockImages);
}

void DailyReward::Awake() {
    Instance = this;
    const CalendarDate today = dateOverride.value_or(CalendarDate::Today());
    day = today.day;
    month = today.month;
    year = today.year;
}

void DailyReward::Start() {
    if (UiController* controller = UiController::Instance.get()) controller->AddPanel(*this);
    disableThis();
}

void DailyReward::OnEnable() {
    if (OnUserEarnedRewardEvent) {
        OnUserEarnedRewardEvent->AddListener(*this, &DailyReward::HandleUserEarnedReward);
    }
}

void DailyReward::OnDisable() {
    if (OnUserEarnedRewardEvent) {
        OnUserEarnedRewardEvent->RemoveListener(*this, &DailyReward::HandleUserEarnedReward);
    }
}

void DailyReward::checkDailyReward() {
    GameData* data = Record();
    if (!data) return;
    const CalendarDate today{year, month, day};
    const bool open =
        DailyRewardCalendar::Check(*data, today, PlayerPrefs::GetInt(kPaidThroughKey, 0));
    SaveManager::SaveData("");
    if (open) showReward();
}

void DailyReward::showReward() {
    Log::Info("Trying to show Daily Reward");
    if (UiController* controller = UiController::Instance.get()) {
        controller->Open(*this);
    } else {
        enableThis();
    }
}

void DailyReward::enableThis() {
    if (const GameData* data = Record()) {
        const bool canDouble = DailyRewardCalendar::CanClaimDouble(*data);
        if (Claim2XButton) Claim2XButton->interactable = canDouble && AdvertReady();
        if (Claim2XButtonText && data->TodayRewardClaimed) {
            Claim2XButtonText->text = data->DoubleRewardClaimed ? "CLAIMED" : "CLAIM";
        }
    }
    // Opened from any button, the days show the calendar of now.
    for (std::size_t i = 0; i < Day.size(); ++i) {
        if (Day[i]) Day[i]->UpdateReward(static_cast<int>(i) + 1);
    }
    MenuPanel::enableThis();
}

void DailyReward::ClaimReward() {
    GameData* data = Record();
    if (!data || !DailyRewardCalendar::CanClaim(*data)) return;
    PlayUi("Play_Button");
    const DailyRewardGrant grant = DailyRewardCalendar::Claim(*data);
    Save(CalendarDate{year, month, day});
    Announce(grant);
    enableThis();
    showReward();
    checkFor2XReward();
}

void DailyReward::checkFor2XReward() {
    const GameData* data = Record();
    const bool available = AdvertReady();
    Log::Info("Checking for 2x reward - available: {0}", available);
    if (Claim2XButton) {
        Claim2XButton->interactable =
            available && data && DailyRewardCalendar::CanClaimDouble(*data) && !doublePending_;
    }
}

void DailyReward::ClaimDoubleReward() {
    const GameData* data = Record();
    if (!data || !DailyRewardCalendar::CanClaimDouble(*data) || doublePending_) return;
    if (Claim2XButton) Claim2XButton->interactable = false;
    Ads_Manager* ads = Ads_Manager::Instance.get();
    if (!ads) return;
    doublePending_ = true;
    ads->ShowRewardedVideo(2, kDoubleRewardKey);
}

void DailyReward::HandleUserEarnedReward(std::string rewardInfo) {
    if (rewardInfo != kDoubleRewardKey) return;
    doublePending_ = false;
    GameData* data = Record();
    if (!data || !DailyRewardCalendar::CanClaimDouble(*data)) return;
    const DailyRewardGrant grant = DailyRewardCalendar::ClaimDouble(*data);
    if (Claim2XButtonText) Claim2XButtonText->text = "CLAIMED";
    Save(CalendarDate{year, month, day});
    Announce(grant);
    disableThis();
}

void DailyReward::ClosePanel() {
    // A watched advert still pays: the screen stays while its reward is on the way.
    if (doublePending_ || RewardedVideoPending()) return;
    PlayUi("Back");
    disableThis();
}

void DailyReward::Announce(const DailyRewardGrant& grant) {
    if (grant.unlockedPaint < 0 && grant.unlockedCar < 0) return;
    if (NewItemUnlockText) {
        NewItemUnlockText->text = grant.unlockedCar >= 0 ? "New Car Unlocked" : "New Color Unlocked";
    }
    if (NewItemUnlockPanel) NewItemUnlockPanel->SetActive(true);
}

void DailyReward::Save(const CalendarDate& today) {
    PlayerPrefs::SetInt(kPaidThroughKey,
                        std::max(PlayerPrefs::GetInt(kPaidThroughKey, 0), today.Ordinal()));
    PlayerPrefs::Save();
    SaveManager::SaveData("");
    if (TopBar* bar = TopBar::Instance.get()) bar->showCash();
}

void DailyReward::Describe(Fields<DailyReward>& f) {
    f.add("Day", &DailyReward::Day)
        .add("Claim2XButton", &DailyReward::Claim2XButton)
        .add("Claim2XButtonText", &DailyReward::Claim2XButtonText)
        .add("NewItemUnlockPanel", &DailyReward::NewItemUnlockPanel)
        .add("NewItemUnlockText", &DailyReward::NewItemUnlockText)
        .add("f_mod_sound_name", &DailyReward::f_mod_sound_name)
        .add("OnUserEarnedRewardEvent", &DailyReward::OnUserEarnedRewardEvent);
    f.op("checkDailyReward", &DailyReward::checkDailyReward)
        .op("showReward", &DailyReward::showReward)
        .op("ClaimReward", &DailyReward::ClaimReward)
        .op("ClaimDoubleReward", &DailyReward::ClaimDoubleReward)
        .op("checkFor2XReward", &DailyReward::checkFor2XReward)
        .op("ClosePanel", &DailyReward::ClosePanel);
}

}  // namespace sc
