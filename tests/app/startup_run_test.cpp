// Start-up, as the player meets it: from the splash to the main menu, whatever the services do.

#include <gtest/gtest.h>

#include "headless_run.h"

namespace sc::test {
namespace {

// The names of the loaded scenes in the order the summary lists them, so that one comparison
// checks both the path and its order.
std::vector<std::string> Scenes(const nlohmann::json& summary) {
    std::vector<std::string> scenes;
    for (const auto& load : summary["scenes"]) scenes.push_back(load["scene"]);
    return scenes;
}

// Each case disturbs one service or device property, then asks for the same three scenes. What
// differs is whether analytics events and ads are expected: a low tier, little memory and being
// offline each rule out both.
TEST(StartupRun, EveryStartUpReachesTheMainMenu) {
    const struct {
        const char* name;
        const char* args;
        const char* remoteConfig;  // written to the data folder; nullptr: none
        bool analytics;            // events are sent
        int ads;                   // a banner was shown: 1 yes, 0 no, -1 by chance
    } cases[] = {
        {"house", "", nullptr, true, 1},
        {"flaky", "--ads flaky", nullptr, true, -1},
        {"none", "--ads none", nullptr, true, 0},
        {"empty-config", "", "", true, 1},
        {"malformed-config", "", "{ \"devices_modules\": ", true, 1},
        {"low-tier", "--device-tier Low", nullptr, false, 0},
        {"small-memory", "--device-memory-mb 2000", nullptr, false, 0},
        {"offline", "--offline", nullptr, false, 0},
    };
    for (const auto& c : cases) {
        const auto dir = FreshDataDir(std::string("startup-") + c.name);
        // Tests the pointer, not the text: "" still writes an empty file, while nullptr writes
        // none. The file has to be there before the run starts.
        if (c.remoteConfig) {
            ASSERT_TRUE(WriteAllTextAtomic(dir / "remote_config.json", c.remoteConfig));
        }
        const auto run =
            RunHeadless(std::string("--scene Splash --max-seconds 16 ") + c.args, dir);
        ASSERT_EQ(run.exitCode, 0) << c.name << run.output;
        EXPECT_EQ(Scenes(run.summary),
                  (std::vector<std::string>{"Splash", "InitializationScene", "MainMenu"}))
            << c.name;
        // Entry 2 is the main menu. The run lasts up to 16 seconds, so a late arrival fails here
        // with its time and not as a missing scene.
        EXPECT_LT(run.summary["scenes"][2]["t"].get<double>(), 11) << c.name << ": within seconds";
        EXPECT_EQ(run.summary["analytics_events"].get<int>() > 0, c.analytics) << c.name;
        // With flaky ads either outcome is right, so -1 skips the check.
        if (c.ads >= 0) {
            EXPECT_EQ(!run.summary["ads"].empty(), c.ads == 1) << c.name << run.summary["ads"];
        }
        if (c.ads == 1) {
            EXPECT_EQ(run.summary["ads"][0]["format"], "small_banner");
        }
    }
}

TEST(StartupRun, ALowTierFirstStartUnlocksTheFirstTenLevelsOfEachEnvironment) {
    // Two ways into the low tier: naming it, or reporting 1500 MB of memory.
    for (const char* device : {"--device-tier Low", "--device-memory-mb 1500"}) {
        const auto dir = FreshDataDir("startup-low-first-start");
        const auto run = RunHeadless(std::string("--scene Splash --max-seconds 4 ") + device, dir);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // A missing file becomes "", and parsing with exceptions off turns bad text into a
        // discarded value, so both end at the assertion below.
        const auto saved = nlohmann::json::parse(ReadAllText(dir / "GameData.json").value_or(""),
                                                 nullptr, false);
        ASSERT_TRUE(saved.is_object()) << device;
        for (int environment = 0; environment < 3; ++environment) {
            // The index counts from zero, so 9 means that ten levels are open.
            EXPECT_EQ(saved["UnlockedLevelIndex"]["_values"][environment], 9) << device;
            EXPECT_EQ(saved["EnvironmentUnlocked"]["_values"][environment], 1) << device;
        }
    }
}

}  // namespace
}  // namespace sc::test
