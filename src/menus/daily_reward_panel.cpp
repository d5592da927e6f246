/*
 * Shows the daily reward calendar and carries out its claims, leaving the rules to
 * DailyRewardCalendar. checkDailyReward runs the daily check and opens the panel if needed;
 * ClaimReward pays the day, saves, and redraws. Doubling takes two steps: ClaimDoubleReward starts
 * a rewarded advert, and HandleUserEarnedReward pays when the advert's event comes back with the
 * same key. doublePending_ links the two, blocking a second request and keeping ClosePanel from
 * closing the panel in between.
 */
#include "menus/daily_reward_panel.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "core/panel_actions.h"
#include "menus/confirmation_panels.h"
#include "menus/garage_panel_screen.h"
#include "menus/menu_records.h"
#include "menus/top_bar.h"
#include "menus/ui_controller.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/input/screen.h"
#include "save/hub.h"
#include "save/save_manager.h"

namespace sc {
namespace {

void PlayUi(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->play_oneshot(sound->sfx, FmodEventmanager::UI, name);
    }
}

// With no ads manager the advert counts as not ready, which keeps the double button grey.
bool AdvertReady() {
    const Ads_Manager* ads = Ads_Manager::Instance.get();
    return ads && ads->RewardIsAvailable();
}

}  // namespace

void DailyRewardBtn::UpdateReward(int reward_id) {
    // 0 means no day was set, so the button takes its position in the list; a DayID already set is
    // kept.
    if (DayID == 0) DayID = reward_id;
    UpdateUI();
}

void DailyRewardBtn::UpdateUI() {
    const GameData* data = Record();
    if (!data) return;
    const DayButtonState state = DailyRewardCalendar::ButtonState(*data, DayID);
    if (ClaimRewardText) ClaimRewardText->text = DailyRewardCalendar::ButtonText(state);
    // Only the current, unclaimed day can be pressed; a claimed day is greyed too, but without the
    // lock image.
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
    // The date is read once and used for the check and for both saves, so a claim made just after
    // midnight still counts for the day that was checked. An override takes the place of the
    // clock.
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

// Mirrors OnEnable, so a panel that is enabled again does not hear one reward twice. While
// disabled it hears none, which is why ClosePanel waits for a pending advert.
void DailyReward::OnDisable() {
    if (OnUserEarnedRewardEvent) {
        OnUserEarnedRewardEvent->RemoveListener(*this, &DailyReward::HandleUserEarnedReward);
    }
}

void DailyReward::Update() { PlaceDays(); }

void DailyReward::PlaceDays() {
    // A portrait screen gets 4 columns, so seven days fill rows of 4 and 3; otherwise all seven
    // share one row.
    const int columns = Screen::height() > Screen::width() ? 4 : DailyRewardCalendar::kDays;
    // Update calls this each frame, so the days are placed again only when the column count
    // changes, as on a rotation.
    if (columns == placedColumns_) return;
    placedColumns_ = columns;
    for (std::size_t i = 0; i < Day.size(); ++i) {
        if (Day[i])
            PlaceInGrid(Day[i]->gameObject(), static_cast<int>(i), static_cast<int>(Day.size()),
                        columns, true);
    }
}

void DailyReward::ShowDay7Car(const GameData& data) {
    // Looks for the first locked car, the same one that Grant would unlock, so the picture matches
    // the prize. With locks {false, false, true} that is car 2.
    const auto locked = std::find(data.iscarlocked.begin(), data.iscarlocked.end(), true);
    const int car = locked == data.iscarlocked.end()
                        ? -1
                        : static_cast<int>(locked - data.iscarlocked.begin());
    // Shown while day 7 is still to be claimed.
    const bool ahead = data.DailyReward < DailyRewardCalendar::kDays ||
                       (data.DailyReward == DailyRewardCalendar::kDays && !data.TodayRewardClaimed);
    // Without a locked car or a picture for it, the image is hidden and the text promises coins
    // alone: "500" instead of "500 + CAR".
    const bool pictured = ahead && car >= 0 && car < static_cast<int>(VehiclesImages.size());
    if (Day7CarImage) {
        Day7CarImage->gameObject().SetActive(pictured);
        if (pictured) Day7CarImage->sprite = VehiclesImages[car];
    }
    if (Day7RewardText) {
        const int coins = DailyRewardCalendar::CoinsOf(DailyRewardCalendar::kDays);
        Day7RewardText->text = pictured ? Format("{0} + CAR", coins) : Format("{0}", coins);
    }
}

void DailyReward::checkDailyReward() {
    GameData* data = Record();
    if (!data) return;
    const CalendarDate today{year, month, day};
    const bool open =
        DailyRewardCalendar::Check(*data, today, PlayerPrefs::GetInt(kPaidThroughKey, 0));
    // Saved even when the panel stays closed, because Check stores today's date in either case.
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
    // Everything is placed and filled in before the base class shows the panel, so no old state
    // appears first.
    PlaceDays();
    if (const GameData* data = Record()) {
        ShowDay7Car(*data);
        const bool canDouble = DailyRewardCalendar::CanClaimDouble(*data);
        if (Claim2XButton) Claim2XButton->interactable = canDouble && AdvertReady();
        // Before the day is claimed the label keeps its present text; afterwards it tells whether
        // the double is still open.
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
    // A second press finds the day claimed and stops here, before the sound and the payment.
    if (!data || !DailyRewardCalendar::CanClaim(*data)) return;
    PlayUi("Play_Button");
    const DailyRewardGrant grant = DailyRewardCalendar::Claim(*data);
    // Saved before anything is drawn or announced, so what the player is told about is already
    // stored.
    Save(CalendarDate{year, month, day});
    // Redraws from the changed record: the day's button turns to Claimed and, on day 7, the car
    // picture goes.
    enableThis();
    showReward();
    checkFor2XReward();
    Announce(grant);  // over the calendar, on the back stack above it
}

void DailyReward::checkFor2XReward() {
    const GameData* data = Record();
    const bool available = AdvertReady();
    Log::Info("Checking for 2x reward - available: {0}", available);
    if (Claim2XButton) {
        // Asks for an advert, a claimed but undoubled day and no request under way, so the button
        // cannot start a second advert.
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
    // Set before the advert is requested, so a reward that arrives during the call clears the flag
    // and does not find it set again afterwards.
    doublePending_ = true;
    ads->ShowRewardedVideo(2, kDoubleRewardKey);
}

void DailyReward::HandleUserEarnedReward(std::string rewardInfo) {
    // The event carries the rewards of other adverts too; the key passed to ShowRewardedVideo
    // picks out this one.
    if (rewardInfo != kDoubleRewardKey) return;
    doublePending_ = false;
    GameData* data = Record();
    // Checked again because time has passed since the request; the record may have changed and a
    // repeated event must not pay twice.
    if (!data || !DailyRewardCalendar::CanClaimDouble(*data)) return;
    const DailyRewardGrant grant = DailyRewardCalendar::ClaimDouble(*data);
    if (Claim2XButtonText) Claim2XButtonText->text = "CLAIMED";
    Save(CalendarDate{year, month, day});
    // Uses Hide and not ClosePanel, which would play the back sound and could refuse to close
    // while an advert is still pending.
    Hide();
    Announce(grant);
}

void DailyReward::ClosePanel() {
    // A watched advert still pays: the screen stays while its reward is on the way.
    if (doublePending_ || RewardedVideoPending()) return;
    PlayUi("Back");
    Hide();
}

void DailyReward::Hide() {
    if (UiController* controller = UiController::Instance.get())
        controller->Close(*this);
    else
        disableThis();
}

// Opens a notice only when a car or paint was unlocked, so a day that pays coins alone passes
// without one.
void DailyReward::Announce(const DailyRewardGrant& grant) {
    if (const int car = grant.unlockedCar; car >= 0) {
        const GaragePanelScreen* garage = GaragePanelScreen::Instance.get();
        // Names, colours and pictures come from lists whose lengths need not match the record, so
        // each index is checked; a missing entry gives an empty name or no picture.
        const bool named = garage && car < static_cast<int>(garage->CarData.size());
        AnnounceItem("New Car Unlocked", named ? garage->CarData[car].carName : std::string(),
                     car < static_cast<int>(VehiclesImages.size())
                         ? PanelPicture::Of(VehiclesImages[car])
                         : PanelPicture{});
    } else if (const int paint = grant.unlockedPaint; paint >= 0) {
        const GaragePanelScreen* garage = GaragePanelScreen::Instance.get();
        const bool known = garage && paint < static_cast<int>(garage->show_colors.size());
        AnnounceItem("New Color Unlocked", std::string(),
                     known ? PanelPicture::Swatch(garage->show_colors[paint]) : PanelPicture{});
    }
}

void DailyReward::Save(const CalendarDate& today) {
    // Keeps the latest date paid, so a claim made with the clock set back cannot lower it: 20000
    // stays when today is 19990. Check reads this value to avoid paying a date twice.
    PlayerPrefs::SetInt(kPaidThroughKey,
                        std::max(PlayerPrefs::GetInt(kPaidThroughKey, 0), today.Ordinal()));
    PlayerPrefs::Save();
    SaveManager::SaveData("");
    // The claim has changed the cash, so the balance in the top bar is redrawn if the bar exists.
    if (TopBar* bar = TopBar::Instance.get()) bar->showCash();
}

void DailyReward::Describe(Fields<DailyReward>& f) {
    f.add("Day", &DailyReward::Day)
        .add("Claim2XButton", &DailyReward::Claim2XButton)
        .add("Claim2XButtonText", &DailyReward::Claim2XButtonText)
        .add("VehiclesImages", &DailyReward::VehiclesImages)
        .add("Day7CarImage", &DailyReward::Day7CarImage)
        .add("Day7RewardText", &DailyReward::Day7RewardText)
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
