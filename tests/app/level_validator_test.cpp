// stuntcar --validate-levels over the shipped levels and over a folder of broken ones, and the
// one line a run gives for a level that cannot be built.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless_run.h"

namespace sc::test {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, as an ofstream creates a file but no folder. The stream is a
// temporary, so it is flushed and closed at the end of the statement and the text is on disk
// before a run reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// An assets folder with the shipped pieces and a gameplay scene listing two desert levels, and
// one broken level file per kind of fault.
fs::path BrokenAssets() {
    // Both tests on broken levels build the folder under this one name. create_directory_symlink
    // throws when the link already exists, so the folder has to come back without the links of an
    // earlier call.
    const fs::path root = FreshDataDir("broken-assets");
    for (const char* shared : {"pieces", "animations", "materials", "scenery"})
        fs::create_directory_symlink(fs::path(STUNTCAR_ASSETS) / shared, root / shared);
    // Two desert levels are listed, in this order, so --level Desert:2 means level_02. The files
    // under levels/broken are in no list; the faults expected of them show that a validation run
    // looks beyond the scene.
    Write(root / "scenes/gameplay.json", R"({ "name": "Gameplay", "children": [ { "name": "GM",
        "components": [ { "type": "GameManager", "EnvironmentItems": { "LevelPrefabs": {
          "_keys": ["Desert"], "_values": [ { "ObjectItem": [
            "template:levels/desert/level_01", "template:levels/desert/level_02" ] } ] } } } ] } ] })");
    fs::create_directories(root / "levels/desert");
    fs::copy_file(fs::path(STUNTCAR_ASSETS) / "levels/desert/level_01.json",
                  root / "levels/desert/level_01.json");
    const std::string container = R"("template": "pieces/level_root",
        "fields": { "@:LevelItemsContainer": { "start_pos": "@Start/Point", "final_pos": "@Finish" } })";
    const std::string start = R"({"template": "pieces/start", "name": "Start", "position": [0, 0, 0]})";
    const std::string finish = R"({"template": "pieces/finish", "name": "Finish", "position": [0, 0, 100]})";
    // Wraps the children in a root object. An empty `head` takes the level_root template with both
    // points set; a `head` of the caller's own replaces all of that, so level("", H) gives { H,
    // "children": [] }.
    auto level = [&](const std::string& children, const std::string& head = "") {
        return "{ " + (head.empty() ? container : head) + ", \"children\": [" + children + "] }";
    };
    // Start, Road and Finish get the indices 0, 1 and 2, so Road is the second child that the
    // fault at /children/1 names. The broken levels below that have a finish put it second
    // instead.
    Write(root / "levels/desert/level_02.json",
          level(start + R"(, {"template": "pieces/track/road_24", "name": "Road"}, )" + finish));
    Write(root / "levels/broken/a_syntax.json", "{\n  \"name\": \"Broken\",\n  \"children\": [ }\n");
    // Start and finish are children 0 and 1, so Odd is /children/2 in the expected paths.
    Write(root / "levels/broken/b_unknowns.json",
          level(start + ", " + finish +
                R"(, {"name": "Odd", "components": [{"type": "Teleporter"}, {"type": "Checkpoint", "speed": 3}]})"));
    // Three faults in one file, two of them inside the same child: all are expected, so the check
    // must not stop at the first.
    Write(root / "levels/broken/c_references.json",
          level(start + ", " + finish + R"(, {"template": "pieces/nothing_here", "name": "Ghost"},
                {"name": "Fan", "components": [{"type": "AnimationTrigger", "ObjectAnimator": "@Nowhere"},
                                               {"type": "Checkpoint", "OnCheckPointAddedEvent": "event:OnNothing"}]})"));
    Write(root / "levels/broken/d_no_container.json", R"({ "name": "Bare", "children": [] })");
    Write(root / "levels/broken/e_backwards.json",
          level(R"({"template": "pieces/start", "name": "Start", "position": [0, 0, 200]}, )" + finish));
    Write(root / "levels/broken/f_no_points.json", level("", R"("components": [{"type": "LevelItemsContainer"}])"));
    // Start at z = 0 and finish at z = 100 bound the track: the fence at 30 and the coins at 40
    // lie within it and are faulty for other reasons, while Late at 150 is past the end.
    Write(root / "levels/broken/g_contents.json",
          level(start + ", " + finish + R"(,
                {"template": "pieces/props/Fence", "name": "Fence", "position": [0, 0, 30]},
                {"template": "pieces/coin_spawner", "name": "Coins", "position": [0, 0, 40],
                 "fields": {"@:CoinsSpawner": {"coinsModel": ["template:pieces/coins/coin_a", "template:pieces/coins/coin_b"]}}},
                {"template": "pieces/checkpoint", "name": "Late", "position": [0, 1.5, 150]})",
                R"("components": [{"type": "LevelItemsContainer", "start_pos": "@Start/Point", "final_pos": "@Finish"}])"));
    // The node holds the Hammer alone, without an Animator or a collider, so one component yields
    // two faults.
    Write(root / "levels/broken/h_hazards.json",
          level(start + ", " + finish +
                R"(, {"name": "BareHammer", "components": [{"type": "Hammer", "CurrentHammerType": "Vertical"}]})"));
    return root;
}

TEST(LevelValidator, TheShippedLevelsAreCleanAndSummedUp) {
    const auto dir = FreshDataDir("validate-shipped");
    const auto run = RunHeadless("--validate-levels", dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.summary.is_object()) << run.output;
    EXPECT_TRUE(run.summary["faults"].empty()) << run.summary["faults"].dump(1);
    const auto& levels = run.summary["levels"];
    // A lower bound, so that adding levels does not break the test.
    ASSERT_GE(levels.size(), 32u) << "ten levels of each environment and the test levels";
    // Desert 1 has to come first in the summary. Its coins and length are pinned, so an edit of
    // that shipped level must be followed here.
    EXPECT_EQ(levels[0]["environment"], "Desert");
    EXPECT_EQ(levels[0]["number"], 1);
    EXPECT_EQ(levels[0]["coins"], 15);
    EXPECT_EQ(levels[0]["length"], 306);
    // Looked up by file name, not by position; it stays false when the level is absent from the
    // summary as well as when a count differs.
    bool everyKind = false;
    for (const auto& level : levels)
        if (level["file"] == "levels/test/every_piece.json")
            everyKind = level["props"].size() == 20 && level["checkpoints"] == 2 && level["coins"] == 12;
    EXPECT_TRUE(everyKind) << "the test level holds a prop of every kind";
}

TEST(LevelValidator, EachKindOfFaultIsNamedWithItsFileAndPlace) {
    const fs::path assets = BrokenAssets();
    const auto run = RunHeadless("--validate-levels --assets '" + assets.string() + "'", FreshDataDir("validate-broken"));
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_TRUE(run.summary.is_object()) << run.output;
    std::vector<std::string> faults;
    for (const auto& fault : run.summary["faults"]) faults.push_back(fault.get<std::string>());
    // Each entry is only the beginning of a fault line, so the one ending in
    // OnCheckPointAddedEvent: lets any wording follow.
    const std::vector<std::string> expected = {
        "levels/desert/level_02.json: /children/1: the second child has no Rigidbody",
        "levels/broken/a_syntax.json: /: JSON syntax error at line 3, column 17",
        "levels/broken/b_unknowns.json: /children/2/components/0/type: unknown component type Teleporter",
        "levels/broken/b_unknowns.json: /children/2/components/1/speed: Checkpoint has no field of this name",
        "levels/broken/c_references.json: /children/2/template: no template file pieces/nothing_here.json",
        "levels/broken/c_references.json: /children/3/components/0/ObjectAnimator: @Nowhere",
        "levels/broken/c_references.json: /children/3/components/1/OnCheckPointAddedEvent:",
        "levels/broken/d_no_container.json: /: no LevelItemsContainer on the root",
        "levels/broken/e_backwards.json: @Finish: the finish (z = 100) is not ahead of the start (z = 200)",
        "levels/broken/f_no_points.json: @: no start point (start_pos)",
        "levels/broken/f_no_points.json: @: no finish point (final_pos)",
        "levels/broken/g_contents.json: @Fence: a Fence is re-created after a respawn, but BreakableObjects has no template for Fence",
        "levels/broken/g_contents.json: @Coins: a coin spawner needs exactly three coin templates, it has 2",
        "levels/broken/g_contents.json: @Late: the checkpoint at z = 150 is outside the track from z = 0 to z = 100",
        "levels/broken/h_hazards.json: @BareHammer: a Hammer needs an Animator with a controller",
        "levels/broken/h_hazards.json: @BareHammer: a Hammer needs a solid collider",
    };
    for (const std::string& fault : expected) {
        // rfind with position 0 can match only at the very start, so this is a prefix test; the
        // order of the faults does not matter here.
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.rfind(fault, 0) == 0;
        });
        EXPECT_TRUE(found) << "missing: " << fault << "\nfaults:\n" << run.summary["faults"].dump(1);
    }
    for (const std::string& fault : faults)
        EXPECT_NE(run.output.find(fault), std::string::npos) << "each fault is printed on its own line";
    // The listed levels are checked first and level 1 before level 2, so a fault in level 1 would
    // stand at the front.
    EXPECT_EQ(faults.front().rfind("levels/desert/level_02.json", 0), 0u) << "clean level 1 adds nothing";
}

TEST(LevelValidator, ALevelThatCannotBeBuiltEndsTheRunWithOneLine) {
    const fs::path assets = BrokenAssets();
    const auto run = RunHeadless("--assets '" + assets.string() + "' --level Desert:2 --max-seconds 1",
                                 FreshDataDir("unbuildable"));
    // 2 here, against 1 for a validation that found faults, so a caller can tell the two endings
    // apart.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("stuntcar: level Desert:2 cannot be built (1 faults, the first: "
                              "levels/desert/level_02.json: /children/1: the second child has no Rigidbody"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace sc::test
