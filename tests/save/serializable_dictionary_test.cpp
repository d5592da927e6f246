/*
 * Checks how the keyed tables of a saved record are rebuilt from parallel _keys and _values
 * arrays, through GameDataJson::Read for a whole record and through FieldReader for a template.
 * The record tests start from Before(), whose tables already hold entries, so a replaced table can
 * be told from one left alone. Entries() turns a table into an ordered list of pairs, so the
 * comparisons cover order as well as content. The last two tests leave the save path: one drives a
 * table directly and reads the log, the other resolves template references.
 */
#include "save/serializable_dictionary.h"

#include <gmock/gmock.h>

#include "save_test.h"

namespace sc::test {
namespace {

using Env = GameplayEnvironment;
using ReadResult = GameDataJson::ReadResult;

class TableTest : public SaveTest {
protected:
    // A record whose tables hold something before a file is read over it.
    static GameData Before() {
        GameData data;
        // The cases that leave the table expect this entry back; it would be gone if reading
        // cleared the table before both arrays were found.
        data.LevelCount.Set(Env::Desert, 10);
        data.EnvironmentUnlockViaAds.Set(Env::Beach, true);
        data.TotalStarScore.GetOrAdd(Env::City).LevelScore.Set("Level_9", 2);
        return data;
    }
};

// Keys and values pair up by index, in file order and not enum order: [2, 0] over [7, 5] gives
// City 7, then Desert 5. Made-up values, dropped entries and members of the wrong shape give
// WithProblems. A missing array, an unknown member or a repeated key still counts as Whole.
TEST_F(TableTest, ReadingRebuildsATableFromItsKeysAndValues) {
    struct Case {
        const char* label;
        const char* member;  // the LevelCount member of the file
        std::vector<std::pair<Env, int>> expected;
        ReadResult result;
    };
    // A skipped key takes its value with it: 0, 9, Moon, 2 over 1, 2, 3, 4 leaves Desert 1 and
    // City 4, so later pairs do not shift.
    const Case cases[] = {
        {"whole", R"({"_keyValues": [2, 0], "_keys": [2, 0], "_values": [7, 5]})",
         {{Env::City, 7}, {Env::Desert, 5}}, ReadResult::Whole},
        {"short values read as zero, reported", R"({"_keys": [0, 1, 2], "_values": [4]})",
         {{Env::Desert, 4}, {Env::Beach, 0}, {Env::City, 0}}, ReadResult::WithProblems},
        {"values past the keys are dropped, reported", R"({"_keys": [1], "_values": [4, 5]})",
         {{Env::Beach, 4}}, ReadResult::WithProblems},
        {"unknown members are passed over", R"({"_keys": [1], "_values": [4], "_extra": 1})",
         {{Env::Beach, 4}}, ReadResult::Whole},
        {"a key given twice keeps its last value and first place",
         R"({"_keys": [2, 0, 2], "_values": [1, 2, 3]})", {{Env::City, 3}, {Env::Desert, 2}},
         ReadResult::Whole},
        {"keys by name", R"({"_keys": ["Beach", "None"], "_values": [6, 1]})",
         {{Env::Beach, 6}, {Env::None, 1}}, ReadResult::Whole},
        {"editor members and _keyValues are ignored",
         R"({"reorderableList": {"x": 1}, "reqReferences": null, "isExpanded": true,
             "_keyValues": [9, 9], "_keys": [1], "_values": [5]})",
         {{Env::Beach, 5}}, ReadResult::Whole},
        {"an empty table", R"({"_keyValues": [], "_keys": [], "_values": []})", {}, ReadResult::Whole},
        {"no _values leaves the table", R"({"_keyValues": [1], "_keys": [1]})", {{Env::Desert, 10}},
         ReadResult::Whole},
        {"no _keys leaves the table", R"({"_values": [1]})", {{Env::Desert, 10}}, ReadResult::Whole},
        {"a key that does not read is skipped", R"({"_keys": [0, 9, "Moon", 2], "_values": [1, 2, 3, 4]})",
         {{Env::Desert, 1}, {Env::City, 4}}, ReadResult::WithProblems},
        {"a value that does not read is zero", R"({"_keys": [0, 1], "_values": ["x", 2]})",
         {{Env::Desert, 0}, {Env::Beach, 2}}, ReadResult::WithProblems},
        {"arrays that are not arrays leave the table", R"({"_keys": 1, "_values": []})",
         {{Env::Desert, 10}}, ReadResult::WithProblems},
        {"not an object leaves the table", "12", {{Env::Desert, 10}}, ReadResult::WithProblems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameData data = Before();
        // The member text goes in unquoted, so a case can make LevelCount something other than an
        // object, such as the bare 12.
        const std::string text = std::string(R"({"LevelCount": )") + c.member + "}";
        EXPECT_EQ(GameDataJson::Read(text, "GameData.json", data), c.result);
        EXPECT_EQ(Entries(data.LevelCount), c.expected);
        EXPECT_EQ(data.EnvironmentUnlockViaAds, Before().EnvironmentUnlockViaAds) << "other tables stay";
    }
}

// Both outer tables run short of values, and so does the LevelScore table nested in the first
// score, so filling up is checked at two depths.
TEST_F(TableTest, ShortValuesReadAsFalseAndEmptyScores) {
    GameData data = Before();
    ASSERT_EQ(GameDataJson::Read(R"({
        "EnvironmentUnlockViaAds": {"_keys": [1, 2], "_values": [true]},
        "TotalStarScore": {"_keys": [0, 1], "_values": [
            {"LevelScore": {"_keys": ["Level_1", "Level_2"], "_values": [3]}}]}})",
                                 "GameData.json", data),
              ReadResult::WithProblems)
        << "values made up for missing ones change the record: the file is kept aside";
    EXPECT_EQ(Entries(data.EnvironmentUnlockViaAds),
              (std::vector<std::pair<Env, bool>>{{Env::Beach, true}, {Env::City, false}}));
    // Before() had City here and the new text names Desert and Beach, so a merge would give 3
    // entries.
    ASSERT_EQ(data.TotalStarScore.size(), 2u) << "the whole table is replaced";
    EXPECT_EQ(Entries(data.TotalStarScore.Get(Env::Desert).LevelScore),
              (std::vector<std::pair<std::string, int>>{{"Level_1", 3}, {"Level_2", 0}}));
    EXPECT_TRUE(data.TotalStarScore.Get(Env::Beach).LevelScore.empty());
}

// Setting a key again replaces its value and keeps its place, so City stays first with 5. The
// whole log must be the one line from Get(), so setting and listing have to stay silent.
TEST_F(TableTest, AMissingKeyIsLoggedAndReadsAsZero) {
    IntDictionary table;
    table.Set(Env::City, 4);
    table.Set(Env::Desert, 1);
    table.Set(Env::City, 5);
    EXPECT_EQ(Entries(table), (std::vector<std::pair<Env, int>>{{Env::City, 5}, {Env::Desert, 1}}));
    EXPECT_EQ(table.Get(Env::Beach), 0);
    EXPECT_THAT(log.lines(), testing::ElementsAre("Table has no entry for Beach"));
    EXPECT_FALSE(table.ContainsKey(Env::Beach)) << "reading adds nothing";
}

// The game manager's level list, as a scene template sets it.
struct LevelList {
    GameobjectDictionary EnvironmentItems;
    // Ties the member name in the text to the C++ field; ReadRecord fills the record from this
    // list.
    static void Describe(Fields<LevelList>& f) { f.add("EnvironmentItems", &LevelList::EnvironmentItems); }
};

// The same two arrays carry lists of template references here. Each reference to core/hub must
// resolve to the very pointer Template::Load returns, so the users share one template. The null
// element stays in the list as an empty reference, which keeps the positions of its neighbours.
TEST_F(TableTest, LevelTemplatesByEnvironmentReadFromATemplate) {
    const std::unique_ptr<Template> scene = Template::Parse("gameplay.json", R"({"EnvironmentItems": {
        "_keys": ["Desert", "City"],
        "_values": [{"ObjectItem": ["template:core/hub", null]}, {"ObjectItem": ["template:core/hub"]}]}})");
    ASSERT_NE(scene, nullptr);
    Fields<LevelList> f;
    LevelList::Describe(f);
    LevelList list;
    FieldReader reader(*scene);
    reader.ReadRecord(&list, f.fields(), scene->root(), "LevelList");
    EXPECT_EQ(reader.problems(), 0);
    const Template* level = Template::Load("core/hub");
    ASSERT_EQ(list.EnvironmentItems.size(), 2u);
    const std::vector<TemplateRef>& desert = list.EnvironmentItems.Get(Env::Desert).ObjectItem;
    ASSERT_EQ(desert.size(), 2u);
    EXPECT_EQ(desert[0].get(), level);
    EXPECT_FALSE(desert[1]);
    EXPECT_EQ(list.EnvironmentItems.Get(Env::City).ObjectItem.at(0).get(), level);
}

}  // namespace
}  // namespace sc::test
