// Every shipped level proved by its two recorded runs, played back through the stuntcar binary:
// the finish run completes the level, the coins run takes every coin, and each ends with the
// result, coins and car state its recording stamped into it.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/headless_run.h"
#include "app/replay.h"
#include "platform/engine/format.h"

namespace sc::test {
namespace {

namespace fs = std::filesystem;

// One recorded run to prove. The three fields decide the replay's path, the test's name and which
// extra check applies.
struct ShippedRun {
    std::string environment;  ///< folder name, "desert"
    int level = 1;
    std::string kind;  ///< "finish" or "coins"

    // D2 pads the number to two digits, so level 3 with kind "coins" gives "level_03_coins".
    std::string Name() const { return Format("level_{0:D2}_{1}", level, kind); }
    fs::path File() const {
        return fs::path(STUNTCAR_ASSETS) / "replays" / environment / (Name() + ".replay");
    }
};

// Two runs for each level file of the three environments.
std::vector<ShippedRun> ShippedRuns() {
    std::vector<ShippedRun> runs;
    for (const char* environment : {"desert", "beach", "city"}) {
        std::vector<int> levels;
        const fs::path folder = fs::path(STUNTCAR_ASSETS) / "levels" / environment;
        std::error_code error;
        // With the error code a folder that cannot be opened yields no entries instead of an
        // exception while the tests are being registered.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            int number = 0;
            // sscanf returns the number of values it read, so names that do not start with
            // "level_" and a number are passed over. "level_07.json" gives 7.
            if (std::sscanf(name.c_str(), "level_%d.json", &number) == 1) levels.push_back(number);
        }
        // Directory order is unspecified; sorting keeps the order of the tests the same on each
        // machine.
        std::sort(levels.begin(), levels.end());
        for (int level : levels)
            for (const char* kind : {"finish", "coins"}) runs.push_back({environment, level, kind});
    }
    return runs;
}

// GoogleTest finds this by argument type and prints the file's path for the parameter in place of
// its raw bytes.
void PrintTo(const ShippedRun& run, std::ostream* out) { *out << run.File().string(); }

class ShippedReplay : public testing::TestWithParam<ShippedRun> {};

TEST_P(ShippedReplay, PlaysBackToItsStampedResult) {
    const ShippedRun& run = GetParam();
    const fs::path file = run.File();
    ASSERT_TRUE(fs::exists(file)) << file.string() << " is missing: every level ships a finish "
                                  << "and a coins run (README, \"Recorded runs\")";
    std::string problem;
    // Load gets the program's version and may refuse the file, in which case it leaves the reason
    // in problem for the message.
    const std::optional<Replay> replay = Replay::Load(file, STUNTCAR_VERSION, problem);
    ASSERT_TRUE(replay) << file.string() << " is refused: " << problem
                        << " (after a version change: scripts/restamp-replays)";
    ASSERT_TRUE(replay->expect) << file.string() << " has no \"expect\": stamp it with "
                                << "stuntcar --replay F --record F";
    // The enum's name is lowered so that it can be compared with the folder's name, such as
    // "desert".
    std::string environment(EnumName(replay->level.environment));
    std::transform(environment.begin(), environment.end(), environment.begin(), ::tolower);
    EXPECT_TRUE(environment == run.environment && replay->level.number == run.level)
        << file.string() << " plays another level";

    const auto played = RunHeadless("--replay '" + file.string() + "'",
                                    FreshDataDir("shipped-" + run.environment + run.Name()));
    ASSERT_EQ(played.exitCode, 0) << file.string() << "\n" << played.output;
    // Kept in a named variable because items() only refers to the object, which has to live as
    // long as the loop. The stamped keys alone are compared; other keys in the summary are
    // ignored.
    const nlohmann::ordered_json expected = replay->expect->ToJson();
    for (const auto& [key, value] : expected.items())
        EXPECT_EQ(played.summary[key], value) << file.string() << ": \"" << key << "\"";
    // Asked of both kinds: a coins run has to complete the level as well.
    EXPECT_EQ(played.summary["result"], "LevelComplete")
        << file.string() << " does not complete its level";
    if (run.kind == "coins") {
        EXPECT_EQ(played.summary["coins"], played.summary["total_coins"])
            << file.string() << " does not take every coin";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedReplay, testing::ValuesIn(ShippedRuns()),
                         [](const testing::TestParamInfo<ShippedRun>& info) {
                             // Test names must be unique and made of letters, digits and
                             // underscores, for example "desert_level_03_coins".
                             return info.param.environment + "_" + info.param.Name();
                         });

}  // namespace
}  // namespace sc::test
