#pragma once
// The seven-day login calendar: which day the player is on, what each day pays, and which day
// buttons can be pressed. Works on the progress record alone, so every rule can be tried without
// the menu; the panel saves after each call that changes the record.

#include <string>

#include "save/game_data.h"

namespace sc {

/// A local calendar date, the year in two digits as the save file keeps it.
struct CalendarDate {
    int year = 0;   ///< 0 to 99, meaning 2000 to 2099
    int month = 0;  ///< 1 to 12
    int day = 0;    ///< 1 to 31

    /// Reads "YYYY-MM-DD" (a real date of 2000 to 2099); false, `out` unchanged, otherwise.
    static bool Parse(const std::string& text, CalendarDate& out);
    /// The machine's local date.
    static CalendarDate Today();
    /// Days since 1 January 1970, for comparing and measuring gaps.
    int Ordinal() const;
};

/// What one claim paid.
struct DailyRewardGrant {
    int coins = 0;
    int unlockedPaint = -1;  ///< paint index unlocked by this claim, or -1
    int unlockedCar = -1;    ///< car index unlocked by this claim, or -1
};

enum class DayButtonState { Claimed, Claim, CheckAfter24Hours, Locked };

class DailyRewardCalendar {
public:
    static constexpr int kDays = 7;
    static constexpr int kComplete = 8;
    /// A claimed date this far past today was set by a clock that ran ahead and has since been
    /// put right; it no longer holds the calendar back.
    static constexpr int kWrongClockDays = 7;

    /// The daily check of the menu's first visit on `today`. `paidThrough` is the ordinal of the
    /// latest date a reward was claimed on (0 for none), kept by the caller. True when the panel
    /// should open by itself.
    static bool Check(GameData& data, const CalendarDate& today, int paidThrough);

    static DayButtonState ButtonState(const GameData& data, int dayId);
    /// The button text of a state: "Claimed", "Claim", "Check after 24 hours", "Locked".
    static const char* ButtonText(DayButtonState state);

    static bool CanClaim(const GameData& data);
    /// Today is claimed, not yet doubled, and a day of the calendar.
    static bool CanClaimDouble(const GameData& data);

    /// Claims today's reward (nothing when it cannot be claimed): coins added, the first locked
    /// paint or car unlocked on days 3 and 7.
    static DailyRewardGrant Claim(GameData& data);
    /// Pays today's reward a second time, once (nothing unless CanClaimDouble).
    static DailyRewardGrant ClaimDouble(GameData& data);

    /// The coins of a calendar day (0 outside 1 to 7).
    static int CoinsOf(int day);

private:
    static DailyRewardGrant Grant(GameData& data);
};

}  // namespace sc
