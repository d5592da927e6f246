// The menus' pictures of levels and environments, drawn from the levels by the game itself.

#include <filesystem>

#include <gtest/gtest.h>

#include "headless_run.h"

namespace sc::test {
namespace {

TEST(MenuPictures, ALevelAndItsEnvironmentAreDrawnWithoutTheUi) {
    const auto dir = FreshDataDir("menu-pictures");
    const auto level = dir / "Level_3.png";
    const auto environment = dir / "Beach.png";
    const HeadlessRun run = RunHeadless("--level Beach:3 --size 64x36 --level-picture '" +
                                            level.string() + "' --environment-picture '" +
                                            environment.string() + "'",
                                        dir);
    // Asked before the exit code, so that a machine without a usable graphics device skips the
    // test instead of failing it.
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no EGL device could be created: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const auto& png : {level, environment}) {
        EXPECT_NE(run.output.find("Screenshot: " + png.string() + " (64x36)"), std::string::npos)
            << run.output;
        // A picture of one flat colour would pack 64x36 pixels into far fewer bytes, so the size
        // shows that something was drawn.
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
    }
    // The run has no --max-seconds; it has to end by itself after the pictures, without playing
    // the level.
    EXPECT_LT(run.summary["sim_seconds"].get<double>(), 1) << "drawn once the level is built";
}

}  // namespace
}  // namespace sc::test
