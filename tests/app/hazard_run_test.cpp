// The hazards' test levels played by the headless binary with the autopilot: the run summary's
// "hazard_hits" tells what the car met, and the level plays on to its end.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "headless_run.h"

namespace sc::test {
namespace {

namespace fs = std::filesystem;

// A game data folder that is the shipped one, with a test level of the hazards as Beach level 1.
fs::path AssetsWithLevel(const std::string& level, const fs::path& into) {
    const fs::path shipped(STUNTCAR_ASSETS);
    const fs::path assets = into / "assets";
    fs::create_directories(assets);
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "levels")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    fs::copy(shipped / "levels", assets / "levels", fs::copy_options::recursive);
    fs::copy_file(shipped / "levels" / "test" / (level + ".json"),
                  assets / "levels" / "beach" / "level_01.json",
                  fs::copy_options::overwrite_existing);
    return assets;
}

TEST(HazardRun, TheSummaryCountsTheHazardsTheCarMet) {
    struct Case { const char* level; const char* kind; const char* result; int fails; };
    for (const Case& c : {Case{"hazard_magnet", "Magnet", "LevelComplete", 0},
                          Case{"hazard_platform", "DynamicPlatform", "LevelComplete", 0},
                          Case{"hazard_hammer", "Hammer", "LevelComplete", 0}}) {
        SCOPED_TRACE(c.level);
        const fs::path dir = FreshDataDir(std::string("hazard-") + c.level);
        const fs::path assets = AssetsWithLevel(c.level, dir);
        const HeadlessRun run = RunHeadless(
            "--level Beach:1 --autopilot --max-seconds 30 --assets '" + assets.string() + "'", dir);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.summary["result"], c.result);
        EXPECT_EQ(run.summary["fails"], c.fails);
        EXPECT_GE(run.summary["hazard_hits"].value(c.kind, 0), 1) << run.summary["hazard_hits"];
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace sc::test
