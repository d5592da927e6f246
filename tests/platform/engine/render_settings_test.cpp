/*
 * Checks that quality levels outside 0 to 2 are clamped and that the target frame rate is -1 when
 * nothing sets it.
 */
#include "platform/engine/render_settings.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

TEST(QualitySettings, LevelsStayWithinTheNamedOnes) {
    const struct {
        int set, expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {-3, 0}, {9, 2}};
    for (const auto& c : cases) {
        QualitySettings::SetQualityLevel(c.set);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expected) << c.set;
    }
    // The last case, 9, left the level at 2.
    EXPECT_EQ(QualitySettings::names[QualitySettings::GetQualityLevel()], "High");
    EXPECT_EQ(Application::targetFrameRate, -1);
}

}  // namespace
}  // namespace sc
