// The daily reward screen over the live record: a claim saved at once, the doubled claim paid
// once, the day buttons, and the date the command line sets.

#include "live_record_fixture.h"

#include "menus/daily_reward_panel.h"

namespace sc::test {
namespace {

// Each test calls Visit once per simulated arrival. The screen is new each time, so only the saved
// record and the live managers carry progress from one visit to the next.
class DailyRewardPanelTest : public LiveRecordTest {
protected:
    DailyRewardPanelTest() {
    }
    ~DailyRewardPanelTest() override {
        // The override is static and would otherwise still set the date for whichever test runs
        // next.
        DailyReward::dateOverride.reset();
    }
    // The menu scene loading on `date`: a new screen with its seven day buttons.
    DailyReward& Visit(const char* date) {
        CalendarDate today;
        EXPECT_TRUE(CalendarDate::Parse(date, today));
        // Has to be set before checkDailyReward below, which takes this as today's date.
        DailyReward::dateOverride = today;
        GameObject& object = GameObject::Create("DailyReward");
        DailyReward& panel = object.AddComponent<DailyReward>();
        for (int i = 0; i < 7; ++i) {
            DailyRewardBtn& day = GameObject::Create("Day").AddComponent<DailyRewardBtn>();
            day.rewardBtn = &day.gameObject().AddComponent<Button>();
            day.ClaimRewardText = &day.gameObject().AddComponent<Text>();
            panel.Day.push_back(&day);
        }
        panel.Claim2XButton = &GameObject::Create("Claim2X").AddComponent<Button>();
        panel.Claim2XButtonText = &panel.Claim2XButton->gameObject().AddComponent<Text>();
        // The panel is put away first and the check then decides, so activeSelf afterwards tells
        // whether the calendar opened for this date.
        panel.disableThis();
        panel.checkDailyReward();
        return panel;
    }
    std::string TextOf(DailyReward& panel, int day) {
        // Days count from 1 and the vector from 0.
        return panel.Day[day - 1]->ClaimRewardText->text;
    }

};

TEST_F(DailyRewardPanelTest, AClaimIsSavedAtOnceAndTheDoubledClaimPaysOnce) {
    DailyReward& panel = Visit("2026-12-06");
    ASSERT_TRUE(panel.gameObject().activeSelf()) << "first opening: the calendar shows";
    EXPECT_EQ(TextOf(panel, 1), "Claim");
    EXPECT_EQ(TextOf(panel, 2), "Check after 24 hours");
    EXPECT_EQ(TextOf(panel, 3), "Locked");
    // Payments are measured against the starting balance, so the test does not depend on how many
    // coins a new record holds.
    const int cash = Stored().cash;
    panel.ClaimReward();
    panel.ClaimReward();
    EXPECT_EQ(Stored().cash, cash + 500) << "saved at the claim, paid once";
    EXPECT_EQ(TextOf(panel, 1), "Claimed");
    EXPECT_FALSE(panel.Day[0]->rewardBtn->interactable);

    // The reward event reaches listeners with a key, so the panel must ignore keys other than its
    // own even while a doubled claim is waiting.
    panel.HandleUserEarnedReward("SomeOtherReward");
    EXPECT_EQ(Stored().cash, cash + 500) << "another screen's reward";
    panel.HandleUserEarnedReward(DailyReward::kDoubleRewardKey);
    panel.HandleUserEarnedReward(DailyReward::kDoubleRewardKey);
    // 500 from the claim and 500 from the doubling; the second event with the same key adds
    // nothing.
    EXPECT_EQ(Stored().cash, cash + 1000) << "doubled once";
    EXPECT_EQ(panel.Claim2XButtonText->text, "CLAIMED");
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(DailyRewardPanelTest, TheNextVisitsFollowTheCalendar) {
    Visit("2026-12-06").ClaimReward();
    EXPECT_FALSE(Visit("2026-12-06").gameObject().activeSelf()) << "same day, claimed";
    EXPECT_FALSE(Visit("2026-12-01").gameObject().activeSelf()) << "clock set back";
    // The visit on 12-01 must not make 12-06 look like a new day, or setting the clock back and
    // forth would pay it again.
    EXPECT_FALSE(Visit("2026-12-06").gameObject().activeSelf()) << "a day already paid";
    DailyReward& next = Visit("2026-12-07");
    EXPECT_TRUE(next.gameObject().activeSelf());
    EXPECT_EQ(TextOf(next, 2), "Claim");
    EXPECT_EQ(Stored().DailyReward, 2);
}

}  // namespace
}  // namespace sc::test
