/*
 * Plays the daily reward calendar through date by date, without a screen or a save file, and
 * checks which day opens, what it pays and when it refuses. Each simulated opening hands a parsed
 * date and the latest paid date to the calendar, which updates the GameData record in place, and a
 * claim then pays out of that record. An opening has to come before its claim, and the claim
 * before its doubled one.
 */
#include "menus/daily_reward_calendar.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace sc {
namespace {

CalendarDate Date(const std::string& text) {
    CalendarDate date;
    EXPECT_TRUE(CalendarDate::Parse(text, date)) << text;
    return date;
}

// A player who opens the game on the given dates, claiming (and doubling) when told to; the
// caller's record of the latest claimed date is kept the way the panel keeps it.
struct Player {
    GameData data;
    int paidThrough = 0;
    Log::Capture quiet;

    Player() {
        // Index 0 is owned from the start, so the first locked paint and the first locked car are
        // both index 1, the numbers the day 3 and day 7 grants must return.
        data.ispaintlocked = {false, true, true};
        data.iscarlocked = {false, true};
    }
    bool Open(const std::string& date) {
        today = Date(date);
        return DailyRewardCalendar::Check(data, today, paidThrough);
    }
    DailyRewardGrant Claim() {
        const DailyRewardGrant grant = DailyRewardCalendar::Claim(data);
        // Uses the date of the last Open, so Open must come first. A refused claim grants 0 coins
        // and leaves paidThrough alone; max keeps it from moving back after the clock is set back.
        if (grant.coins > 0) paidThrough = std::max(paidThrough, today.Ordinal());
        return grant;
    }
    CalendarDate today;
};

TEST(DailyRewardCalendar, DatesParseOnlyWhenReal) {
    CalendarDate date;
    EXPECT_TRUE(CalendarDate::Parse("2026-12-24", date));
    EXPECT_EQ(date.year, 26);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.day, 24);
    // One case per rule: a day the month lacks, a month past 12, years before 2000 and from 2100
    // on, missing zero padding, trailing text, no date at all, and the wrong separator.
    for (const char* bad : {"2026-02-30", "2026-13-01", "1999-12-31", "2026-1-1", "2026-12-24x",
                            "", "yesterday", "2026/12/24", "2100-01-01"}) {
        EXPECT_FALSE(CalendarDate::Parse(bad, date)) << bad;
    }
    EXPECT_EQ(Date("2027-01-01").Ordinal() - Date("2026-12-31").Ordinal(), 1);
}

TEST(DailyRewardCalendar, SevenDaysPayTheirRewardsThenTheCalendarCloses) {
    Player player;
    ASSERT_TRUE(player.Open("2026-12-01"));
    EXPECT_EQ(player.data.DailyReward, 1);
    EXPECT_EQ(DailyRewardCalendar::ButtonState(player.data, 1), DayButtonState::Claim);
    EXPECT_EQ(DailyRewardCalendar::ButtonState(player.data, 2),
              DayButtonState::CheckAfter24Hours);
    for (int day = 3; day <= 7; ++day) {
        EXPECT_EQ(DailyRewardCalendar::ButtonState(player.data, day), DayButtonState::Locked);
    }
    // Running balance: 500, 1500, 2000, 2500, 3500, 4700, 5200. The sum starts at 0, so a new
    // GameData must hold no coins.
    const int coins[] = {500, 1000, 500, 500, 1000, 1200, 500};
    int cash = 0;
    for (int day = 1; day <= 7; ++day) {
        if (day > 1) {
            ASSERT_TRUE(player.Open(Format("2026-12-{0:D2}", day)));
        }
        EXPECT_EQ(player.data.DailyReward, day);
        const DailyRewardGrant grant = player.Claim();
        cash += coins[day - 1];
        EXPECT_EQ(player.data.cash, cash) << "day " << day;
        EXPECT_EQ(grant.unlockedPaint, day == 3 ? 1 : -1);
        EXPECT_EQ(grant.unlockedCar, day == 7 ? 1 : -1);
        EXPECT_EQ(DailyRewardCalendar::Claim(player.data).coins, 0) << "one claim a day";
        EXPECT_FALSE(player.Open(Format("2026-12-{0:D2}", day))) << "same day: stays closed";
    }
    ASSERT_TRUE(player.Open("2026-12-08")) << "the finished calendar opens once";
    // Day 8 stands for the finished calendar: all seven buttons read Claimed, nothing can be
    // claimed, and later dates no longer advance it.
    EXPECT_EQ(player.data.DailyReward, 8);
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(DailyRewardCalendar::ButtonState(player.data, day), DayButtonState::Claimed);
    }
    EXPECT_FALSE(DailyRewardCalendar::CanClaim(player.data));
    EXPECT_FALSE(DailyRewardCalendar::CanClaimDouble(player.data));
    EXPECT_FALSE(player.Open("2026-12-08"));
    EXPECT_FALSE(player.Open("2026-12-09"));
    EXPECT_EQ(player.data.DailyReward, 8);
    EXPECT_EQ(player.data.cash, cash);
}

TEST(DailyRewardCalendar, GapsMissedDaysAndClocksThatMove) {
    Player player;
    player.Open("2026-12-01");
    player.Claim();
    EXPECT_TRUE(player.Open("2026-12-06")) << "a five-day gap";
    EXPECT_EQ(player.data.DailyReward, 2) << "advances by one day only";
    EXPECT_TRUE(player.Open("2026-12-07")) << "day 2 not claimed";
    EXPECT_EQ(player.data.DailyReward, 3);
    EXPECT_EQ(DailyRewardCalendar::ButtonState(player.data, 2), DayButtonState::Claimed);
    player.Claim();
    const int afterDay3 = player.data.cash;

    EXPECT_FALSE(player.Open("2026-12-03")) << "clock set back";
    EXPECT_EQ(player.data.DailyReward, 3);
    EXPECT_FALSE(player.Open("2026-12-07")) << "back to a date already paid for";
    EXPECT_EQ(player.data.DailyReward, 3);
    EXPECT_EQ(player.data.cash, afterDay3);

    EXPECT_TRUE(player.Open("2031-06-01")) << "clock far forward pays the next day only";
    EXPECT_EQ(player.data.DailyReward, 4);
    player.Claim();
    // The 2031 claim left a paid date years ahead. The first opening back in 2026 is refused, but
    // the next date must advance again, from day 4 to day 5.
    EXPECT_FALSE(player.Open("2026-12-08")) << "the clock put right";
    EXPECT_TRUE(player.Open("2026-12-09")) << "and the calendar goes on, not frozen till 2031";
    EXPECT_EQ(player.data.DailyReward, 5);
}

TEST(DailyRewardCalendar, TheDoubledClaimPaysOnceAndOnlyAfterTheClaim) {
    Player player;
    player.data.ispaintlocked = {false, true};
    player.Open("2026-12-01");
    EXPECT_EQ(DailyRewardCalendar::ClaimDouble(player.data).coins, 0) << "before the claim";
    // Each round claims the open day before opening the next date: day 1 then 12-02, day 2 then
    // 12-03. Day 3 is left open and unclaimed for the checks below.
    for (const char* date : {"2026-12-02", "2026-12-03"}) player.Claim(), player.Open(date);
    EXPECT_EQ(player.data.DailyReward, 3);
    EXPECT_EQ(player.Claim().unlockedPaint, 1);
    const int cash = player.data.cash;
    const DailyRewardGrant twice = DailyRewardCalendar::ClaimDouble(player.data);
    EXPECT_EQ(twice.coins, 500);
    EXPECT_EQ(twice.unlockedPaint, -1) << "the last locked paint went with the claim";
    EXPECT_EQ(player.data.cash, cash + 500);
    EXPECT_EQ(DailyRewardCalendar::ClaimDouble(player.data).coins, 0);
    EXPECT_FALSE(player.Open("2026-12-03")) << "reopening the same day";
    EXPECT_EQ(DailyRewardCalendar::ClaimDouble(player.data).coins, 0);
    EXPECT_EQ(player.data.cash, cash + 500);

    // Only 647 below the int maximum, while day 6 pays 1200, so a plain addition would overflow.
    // The balance must stop at the maximum.
    player.data.cash = 2147483000;
    player.data.DailyReward = 6;
    player.data.DoubleRewardClaimed = false;
    DailyRewardCalendar::ClaimDouble(player.data);
    EXPECT_EQ(player.data.cash, 2147483647) << "a hostile balance does not wrap";
}

TEST(DailyRewardCalendar, ABrokenDayIsBroughtIntoTheCalendar) {
    Player player;
    // Years are stored counted from 2000, so this is the very date opened below: the day number
    // has to be repaired even when no new day has begun.
    player.data.lastLoginYear = 26;
    player.data.lastLoginMonth = 12;
    player.data.lastLoginDay = 1;
    for (const int broken : {-5, 0, 99}) {
        player.data.DailyReward = broken;
        player.Open("2026-12-01");
        EXPECT_GE(player.data.DailyReward, 1);
        EXPECT_LE(player.data.DailyReward, 8);
    }
}

}  // namespace
}  // namespace sc
