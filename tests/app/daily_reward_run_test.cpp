// The seven-day calendar played through whole, one headless run per opening of the game on the
// date --date sets: what each day pays, a missed day, a clock put back, the doubled claim, the
// unlocks of days 3 and 7, and the finished calendar.

#include <gtest/gtest.h>

#include "headless_run.h"

namespace sc::test {
namespace {

struct Opening {
    const char* date;
    const char* presses;
    bool opens;        ///< the calendar comes up by itself at the menu's arrival
    int cash;          ///< after the run; a new player has 100
    int calendarDay;   ///< the record's DailyReward
    const char* announced;  ///< the unlock announced, or empty
};

constexpr const char* kClaim = " --press DailyReward.ClaimReward@4";
constexpr const char* kClaimTwice =
    " --press DailyReward.ClaimReward@4 --press DailyReward.ClaimReward@4.1";
constexpr const char* kClaimAndDouble =
    " --press DailyReward.ClaimReward@4 --press DailyReward.ClaimDoubleReward@4.5";

TEST(DailyRewardRun, TheCalendarDayByDay) {
    const Opening openings[] = {
        {"2026-12-01", kClaimTwice, true, 600, 1, ""},
        {"2026-12-01", kClaim, false, 600, 1, ""},  // the same day again
        {"2026-12-02", kClaim, true, 1600, 2, ""},
        {"2026-12-03", kClaim, true, 2100, 3, "New Color Unlocked"},
        {"2026-12-04", "", true, 2100, 4, ""},      // opened, not claimed
        {"2026-12-09", kClaim, true, 3100, 5, ""},  // days missed: the next day only, day 5
        {"2026-12-08", kClaim, false, 3100, 5, ""},  // clock put back: nothing more
        {"2026-12-10", kClaimAndDouble, true, 5500, 6, ""},  // 1200 and 1200 again
        {"2026-12-11", kClaim, true, 6000, 7, "New Car Unlocked"},
        {"2026-12-12", kClaimAndDouble, true, 6000, 8, ""},  // complete: shown once, pays nothing
        {"2026-12-13", kClaim, false, 6000, 8, ""},
    };
    const auto dir = FreshDataDir("daily-calendar");
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.date);
        // The doubled claim waits out its advert.
        const bool doubled = std::string(o.presses).find("ClaimDoubleReward") != std::string::npos;
        const auto run = RunHeadless(std::string("--scene MainMenu --date ") + o.date +
                                         (doubled ? " --max-seconds 16" : " --max-seconds 5") +
                                         o.presses,
                                     dir);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("Trying to show Daily Reward") != std::string::npos, o.opens);
        EXPECT_EQ(run.summary["cash"], o.cash) << run.output;
        const auto record = nlohmann::json::parse(
            ReadAllText(dir / "GameData.json").value_or(""), nullptr, false);
        ASSERT_TRUE(record.is_object());
        EXPECT_EQ(record["DailyReward"], o.calendarDay);
        EXPECT_EQ(record["cash"], o.cash) << "saved at the claim";
        const std::string announced = std::string("Menus: ") + o.announced;
        if (*o.announced) {
            EXPECT_NE(run.output.find(announced), std::string::npos) << run.output;
        }
    }
    const auto record =
        nlohmann::json::parse(ReadAllText(dir / "GameData.json").value_or(""), nullptr, false);
    EXPECT_EQ(record["ispaintlocked"][1], false) << "day 3's paint";
    EXPECT_EQ(record["iscarlocked"][1], false) << "day 7's car";
}

}  // namespace
}  // namespace sc::test
