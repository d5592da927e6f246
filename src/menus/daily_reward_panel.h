#pragma once
// The daily reward screen: the seven day buttons, today's claim and the doubled claim for a
// rewarded advert. The calendar rules are DailyRewardCalendar's; this screen reads the local
// date (or the one the command line sets), shows the days and saves after every change, before
// any unlock announcement plays, so closing the game mid-announcement loses nothing. A paint or
// car a claim unlocks is announced over the screen.

#include <optional>
#include <string>
#include <vector>

#include "core/game_events.h"
#include "menus/daily_reward_calendar.h"
#include "menus/menu_panel.h"
#include "platform/engine/asset_ref.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/texture.h"
#include "platform/ui/text.h"

namespace sc {

class DailyRewardBtn final : public BaseComponent {
public:
    int DayID = 0;
    Ref<Button> rewardBtn;
    Ref<Text> ClaimRewardText;
    Ref<GameObject> LockImages;

    /// Sets DayID when unset, then shows the day's state.
    void UpdateReward(int reward_id);
    void UpdateUI();

    static void Describe(Fields<DailyRewardBtn>& f);
};

class DailyReward final : public MenuPanel {
public:
    static inline Ref<DailyReward> Instance;
    /// The date the game sees instead of the machine's (--date).
    static inline std::optional<CalendarDate> dateOverride;
    /// The preference holding the latest date a reward was claimed on.
    static constexpr const char* kPaidThroughKey = "DailyRewardPaidThrough";
    static constexpr const char* kDoubleRewardKey = "Earn2XDailyReward";

    std::vector<Ref<DailyRewardBtn>> Day;
    Ref<Button> Claim2XButton;
    Ref<Text> Claim2XButtonText;
    std::vector<AssetRef<Texture>> VehiclesImages;  ///< each car's picture, for the day-7 car
    Ref<Image> Day7CarImage;  ///< on the day-7 button: the car that day unlocks
    Ref<Text> Day7RewardText;
    int day = 0, month = 0, year = 0;
    std::string f_mod_sound_name;
    OnUserEarnedReward* OnUserEarnedRewardEvent = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void checkDailyReward();
    void showReward();
    void enableThis() override;
    void ClaimReward();
    void ClaimDoubleReward();
    void HandleUserEarnedReward(std::string rewardInfo);
    void checkFor2XReward();
    void ClosePanel();

    static void Describe(Fields<DailyReward>& f);

private:
    void Announce(const DailyRewardGrant& grant);
    void Save(const CalendarDate& today);
    /// Hidden and off the back stack, leaving the screen below as it is.
    void Hide();
    /// The day buttons in one row on a wide screen, two on a tall one.
    void PlaceDays();
    /// The day-7 button shows the car it unlocks, the first locked one.
    void ShowDay7Car(const GameData& data);
    bool doublePending_ = false;  // the doubled claim's advert was asked for
    int placedColumns_ = 0;       // columns the days are laid out in, 0 before the first
};

}  // namespace sc
