/*
 * Decides from the progress record and a date which day of the reward calendar the player is on
 * and what a claim pays. Check moves the calendar on, at most one day per call; Claim and
 * ClaimDouble pay the day it stands on through Grant and set the two claimed flags, without moving
 * it. The button states are derived from the same day number and flag, so Check has to run before
 * they mean anything for a new date.
 */
#include "menus/daily_reward_calendar.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <tuple>

#include "platform/engine/log.h"

namespace sc {
namespace {

std::tuple<int, int, int> Key(int year, int month, int day) { return {year, month, day}; }

// The first locked entry becomes unlocked; its index, or -1 when none is locked.
int UnlockFirst(std::vector<bool>& locked) {
    for (std::size_t i = 0; i < locked.size(); ++i) {
        if (locked[i]) {
            locked[i] = false;
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

bool CalendarDate::Parse(const std::string& text, CalendarDate& out) {
    int y = 0, m = 0, d = 0;
    char dash1 = 0, dash2 = 0, extra = 0;
    // Five matches are wanted, and a sixth means text is left over: "2024-1-05x" has ten
    // characters but fills `extra` and is refused.
    if (text.size() != 10 ||
        std::sscanf(text.c_str(), "%4d%c%2d%c%2d%c", &y, &dash1, &m, &dash2, &d, &extra) != 5 ||
        dash1 != '-' || dash2 != '-' || y < 2000 || y > 2099) {
        return false;
    }
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(m),
                                           std::chrono::day(d)};
    // Catches dates that have the right form but do not exist, such as 2024-02-30. `out` is
    // written only after this.
    if (!date.ok()) return false;
    out = CalendarDate{y - 2000, m, d};
    return true;
}

CalendarDate CalendarDate::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2 and becomes
    // 24 and 3.
    return CalendarDate{local.tm_year % 100, local.tm_mon + 1, local.tm_mday};
}

int CalendarDate::Ordinal() const {
    const std::chrono::year_month_day date{std::chrono::year(2000 + year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    return static_cast<int>(std::chrono::sys_days(date).time_since_epoch().count());
}

bool DailyRewardCalendar::Check(GameData& data, const CalendarDate& today, int paidThrough) {
    Log::Info("Checking Daily Reward");
    const auto store = [&] {
        data.lastLoginYear = today.year;
        data.lastLoginMonth = today.month;
        data.lastLoginDay = today.day;
    };
    // All zeros means no visit yet. A real date cannot look like this, as its month and day start
    // at 1.
    if (data.lastLoginYear == 0 && data.lastLoginMonth == 0 && data.lastLoginDay == 0) {
        store();
        data.DailyReward = 1;
        data.TodayRewardClaimed = false;
        data.DoubleRewardClaimed = false;
        return true;
    }
    if (data.DailyReward < 1 || data.DailyReward > kComplete) {
        Log::Warning("Daily reward day {0} out of range, using 1", data.DailyReward);
        // Brings a damaged value back into range: 0 becomes 1, and 12 becomes 8, the finished
        // calendar.
        data.DailyReward = data.DailyReward > kComplete ? kComplete : 1;
    }
    // Compares year, then month, then day, so 24-03-01 is later than 24-02-29. It must be worked
    // out before store() overwrites the last login.
    const bool later = Key(today.year, today.month, today.day) >
                       Key(data.lastLoginYear, data.lastLoginMonth, data.lastLoginDay);
    const int ordinal = today.Ordinal();
    // A date already paid for after a clock set back does not pay again, unless that payment
    // came from a clock far ahead.
    const bool alreadyPaid = ordinal <= paidThrough && paidThrough - ordinal <= kWrongClockDays;
    // An earlier date is stored too, so a clock put right does not freeze the calendar; the
    // claim of the stored day stands.
    store();
    // No new day: the panel opens again only while the current reward waits to be claimed.
    if (!later || alreadyPaid) return !data.TodayRewardClaimed && data.DailyReward <= kDays;
    if (data.DailyReward > kDays) return false;
    // One step however long the gap, and whether or not the old day was claimed: from day 3, a
    // return ten days later gives day 4.
    ++data.DailyReward;
    data.DoubleRewardClaimed = false;
    // The finished calendar has nothing to claim: it opens this once, every day shown claimed.
    data.TodayRewardClaimed = data.DailyReward > kDays;
    return true;
}

// On day 3, unclaimed, days 1 and 2 are Claimed, 3 is Claim, 4 is CheckAfter24Hours and the rest
// are Locked. At kComplete all seven fall below the current day and read Claimed.
DayButtonState DailyRewardCalendar::ButtonState(const GameData& data, int dayId) {
    const int current = data.DailyReward;
    if (dayId < current) return DayButtonState::Claimed;
    if (dayId == current) {
        return data.TodayRewardClaimed ? DayButtonState::Claimed : DayButtonState::Claim;
    }
    if (dayId == current + 1) return DayButtonState::CheckAfter24Hours;
    return DayButtonState::Locked;
}

const char* DailyRewardCalendar::ButtonText(DayButtonState state) {
    switch (state) {
        case DayButtonState::Claimed: return "Claimed";
        case DayButtonState::Claim: return "Claim";
        case DayButtonState::CheckAfter24Hours: return "Check after 24 hours";
        case DayButtonState::Locked: return "Locked";
    }
    return "Locked";
}

bool DailyRewardCalendar::CanClaim(const GameData& data) {
    return !data.TodayRewardClaimed && data.DailyReward >= 1 && data.DailyReward <= kDays;
}

bool DailyRewardCalendar::CanClaimDouble(const GameData& data) {
    return data.TodayRewardClaimed && !data.DoubleRewardClaimed && data.DailyReward >= 1 &&
           data.DailyReward <= kDays;
}

int DailyRewardCalendar::CoinsOf(int day) {
    static constexpr int kCoins[kDays] = {500, 1000, 500, 500, 1000, 1200, 500};
    return day >= 1 && day <= kDays ? kCoins[day - 1] : 0;
}

DailyRewardGrant DailyRewardCalendar::Claim(GameData& data) {
    if (!CanClaim(data)) return {};
    data.TodayRewardClaimed = true;
    data.DoubleRewardClaimed = false;
    return Grant(data);
}

DailyRewardGrant DailyRewardCalendar::ClaimDouble(GameData& data) {
    if (!CanClaimDouble(data)) return {};
    data.DoubleRewardClaimed = true;
    return Grant(data);
}

// Runs once for the claim and once for the double, so doubling day 7 unlocks a second car if one
// is still locked. With none locked, only the coins are paid and the index stays -1.
DailyRewardGrant DailyRewardCalendar::Grant(GameData& data) {
    DailyRewardGrant grant;
    grant.coins = CoinsOf(data.DailyReward);
    // Tests the room left before adding, since the sum itself could overflow; a full balance stops
    // at INT_MAX.
    data.cash = data.cash > INT_MAX - grant.coins ? INT_MAX : data.cash + grant.coins;
    if (data.DailyReward == 3) {
        grant.unlockedPaint = UnlockFirst(data.ispaintlocked);
        if (grant.unlockedPaint < 0) Log::Info("No Locked Paint Found");
    } else if (data.DailyReward == kDays) {
        grant.unlockedCar = UnlockFirst(data.iscarlocked);
        if (grant.unlockedCar < 0) Log::Info("No Locked car Found");
    }
    return grant;
}

}  // namespace sc
