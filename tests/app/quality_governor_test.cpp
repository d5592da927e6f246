// The window's quality stepping down on a machine too slow for the game's frame rate.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/quality_governor.h"
#include "platform/engine/log.h"
#include "platform/engine/render_settings.h"

namespace sc::test {
namespace {

// The quality level and the player's mark are static and shared by the whole program. They are
// therefore set to a known state before each test and put back after it, so no test sees what
// another left.
class QualityGovernorTest : public ::testing::Test {
protected:
    void SetUp() override {
        QualitySettings::chosenByPlayer = false;
        QualitySettings::SetQualityLevel(2);
    }
    void TearDown() override {
        QualitySettings::chosenByPlayer = false;
        QualitySettings::SetQualityLevel(2);
    }

    // A second and a half of frames (a judgement's worth) of `seconds` each.
    static void Feed(QualityGovernor& governor, double seconds, int target = 60) {
        // The count stays at 90 whatever `seconds` is: 90 frames of 0.040 s span 3.6 s, and one
        // call is still expected to step down by one level only.
        for (int i = 0; i < 90; ++i) governor.Presented(seconds, target);
    }
};

TEST_F(QualityGovernorTest, TooSlowFramesStepTheQualityDownOneLevelAtATimeToLow) {
    // Has to exist before the first frames are fed, to catch the line of the first step. The third
    // Feed changes nothing and must log nothing, hence two lines for three calls.
    Log::Capture log;
    QualityGovernor governor;
    Feed(governor, 0.040);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    Feed(governor, 0.030);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    Feed(governor, 0.030);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "nothing below Low";
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("frames take 40.0 ms against the 16.7 ms asked at quality 2; "
                                  "drawing at quality 1"),
              std::string::npos)
        << log.lines()[0];
}

TEST_F(QualityGovernorTest, FramesAtTheirPaceLoadsAndStallsChangeNothing) {
    struct Case {
        const char* name;
        std::vector<double> frames;  // repeated to fill two judgements
        int target;
    };
    // A mean of the frame times would fail here: 0.016 three times and 0.120 once average 0.042 s,
    // slower than the 0.040 that steps the quality down above. One frame of 1e300 would swamp any
    // sum.
    const Case cases[] = {
        {"at 60 fps", {1.0 / 60}, 60},
        {"a 50 Hz display under a 60 fps target", {0.020}, 60},
        {"at 30 fps under a 30 fps target", {1.0 / 30}, 30},
        {"no target: 60 fps", {1.0 / 60}, -1},
        {"a slow frame in every few", {0.016, 0.016, 0.016, 0.120}, 60},
        {"stalls: a load, a window not shown", {0.016, 2.0, 0.016, 0.9}, 60},
        {"nonsense times", {0.016, -1.0, 0.0, 1e300}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QualitySettings::SetQualityLevel(2);
        // A new governor for each case, as its ceiling would otherwise carry over to the next.
        QualityGovernor governor;
        // 180 frames are two of Feed's 90; the modulo repeats a short list until they are filled.
        for (int i = 0; i < 180; ++i)
            governor.Presented(c.frames[size_t(i) % c.frames.size()], c.target);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
        EXPECT_EQ(governor.ceiling(), 2);
    }
}

TEST_F(QualityGovernorTest, APlayersChoiceStandsAndALevelsPresetIsHeldUnderTheCeiling) {
    QualitySettings::chosenByPlayer = true;
    QualityGovernor chosen;
    Feed(chosen, 0.050);
    chosen.Hold();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "the player's High stays";

    QualitySettings::chosenByPlayer = false;
    QualityGovernor governor;
    Feed(governor, 0.050);
    ASSERT_EQ(governor.ceiling(), 1);
    QualitySettings::SetQualityLevel(2);  // the next level's preset at its start
    // Hold lowers the level to the ceiling but does not raise it: with a ceiling of 1, a preset of
    // 2 becomes 1 and a preset of 0 stays 0.
    governor.Hold();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    QualitySettings::SetQualityLevel(0);  // a lower preset is kept
    governor.Hold();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

}  // namespace
}  // namespace sc::test
